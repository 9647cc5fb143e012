/*
 * Runs a form that inserts, changes, deletes or views one record of the configured file, with
 * REQUEST deciding each step. The constructor builds a field history and a record primer for that
 * file, and the Init hooks register them, set the primary relation and the actions, and wire the
 * toolbar's Prior and Next keys. OK (TakeCompleted) and a toolbar move (SaveForVcr) run the same
 * steps: update fields, focus the first incomplete control, recheck lookups unless deleting, write
 * through saveRecord, save history, set RESPONSE and post the close. TakeAccepted sends lookup
 * controls to the runtime lookup helpers and turns the Prior and Next buttons into keys.
 */
#include "common/window/form_procedure.h"

#include "globaldata/file_object.h"
#include "globaldata/globals.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"

namespace cmn {

using rt::ui::Level;
namespace key = rt::ui::key;
namespace request = rt::ui::request;
namespace response = rt::ui::response;

// Members initialize in declaration order, so form_ is already moved in when history_ and primer_
// dereference form_.file; that file must not be null.
FormProcedure::FormProcedure(LibraryFrame& frame, ProcedureSettings settings, FormSettings form)
    : WindowProcedure(frame, std::move(settings)),
      form_(std::move(form)),
      history_(std::make_unique<rt::ui::FileHistory>(*form_.file, this->settings().name)),
      primer_(std::make_unique<rt::ui::RecordPrimer>(*form_.file)) {}

FormProcedure::~FormProcedure() = default;

bool FormProcedure::viewOnly() const {
  return REQUEST == request::ViewRecord;
}

bool FormProcedure::hasMode() const {
  switch (REQUEST) {
    case request::InsertRecord:
    case request::ChangeRecord:
    case request::DeleteRecord:
    case request::ViewRecord:
      return true;
    default:
      return false;
  }
}

void FormProcedure::InitResponses() {
  if (form_.cancelButton) AddItem(form_.cancelButton, response::RequestCancelled);
  // Opened for view, OK only closes: like Cancel it takes nothing typed, so no lookup judges what
  // was typed before it closes.
  if (viewOnly() && form_.okButton) AddItem(form_.okButton, response::RequestCancelled);
}

// The history key is set before the history file and fields are registered; each field is paired
// with its record position, counted from 1.
void FormProcedure::InitHistory() {
  HISTORYKEY = key::History;
  AddHistoryFile(*history_);
  for (const cmn::HistoryField& h : form_.history) AddHistoryField(h.control, h.position);
  AddUpdateFile(*primer_);
}

Level FormProcedure::InitBeforeOpen() {
  // Without a request the form has no mode: nothing it shows could be saved, so it opens nothing,
  // whatever record a list left current.
  if (!hasMode()) return Level::Notify;
  // Editing and viewing both go through the file's relation manager.
  PRIMARY = &form_.file->Relate;
  // Only an editable form outside batch processing gets an OK control and a primed record, and a
  // priming failure refuses the open; view and batch set every action to 1 and leave no OK
  // control.
  if (!viewOnly() && !BATCHPROCESSING) {
    CHANGEACTION = 2;
    CANCELACTION = 0;
    OKCONTROL = form_.okButton;
    if (PrimeUpdate() != Level::Benign) return Level::Notify;
  } else {
    INSERTACTION = DELETEACTION = CHANGEACTION = 1;
    CANCELACTION = 0;
    OKCONTROL = 0;
  }
  return Level::Benign;
}

void FormProcedure::InitAfterPosition() {
  // The toolbar reads its move request from the global VCR request.
  formToolbar_.Init(*this, &glo::VCRREQUEST);
  formToolbar_.HELPBUTTON = settings().helpButton;
  toolbar_.SetFormToolbar(&formToolbar_);
  // The form toolbar's Prior and Next keys reach the window whichever control has the focus.
  win().alert(key::PriorRecord);
  win().alert(key::NextRecord);
}

void FormProcedure::InitAfterRefresh() {
  // A new record has no place in the list yet, so Prior is disabled on insert.
  if (REQUEST == request::InsertRecord && form_.priorButton) win().disable(form_.priorButton);
}

void FormProcedure::Ask() {
  switch (REQUEST) {
    case request::ViewRecord:
      actionMessage_ = form_.viewMessage;
      break;
    case request::InsertRecord:
      actionMessage_ = form_.insertMessage;
      break;
    case request::ChangeRecord:
      actionMessage_ = form_.changeMessage;
      break;
    default:
      break;
  }
  // Messages longer than 40 characters are cut; a 55-character message keeps its first 40.
  if (actionMessage_.size() > 40) actionMessage_.resize(40);
  // A request without a message of its own (delete) keeps the structure's title.
  if (form_.actionAsTitle && hasWindow() && !actionMessage_.empty()) win().setTitle(actionMessage_);
  WindowProcedure::Ask();
}

bool FormProcedure::validateAll() {
  // With okLooksUp off, only accepting an entry checks it; otherwise the first lookup that is not
  // Benign stops the save.
  if (!form_.okLooksUp) return true;
  for (const LookupField& l : form_.lookups)
    if (rt::ui::acceptLookup(*this, l) != Level::Benign) return false;
  return true;
}

// A manager result of 0 means written. Insert goes through the access manager, change and delete
// through the relation. A declined delete is Cancelled, not Refused, and a view writes nothing but
// counts as Written.
FormProcedure::Saved FormProcedure::saveRecord() {
  glo::FileObject& f = *form_.file;
  switch (REQUEST) {
    case request::InsertRecord:
      return f.Access.Insert() == 0 ? Saved::Written : Saved::Refused;
    case request::ChangeRecord:
      return f.Relate.Update() == 0 ? Saved::Written : Saved::Refused;
    case request::DeleteRecord:
      if (!rt::ui::confirmDelete()) return Saved::Cancelled;
      return f.Relate.Delete() == 0 ? Saved::Written : Saved::Refused;
    default:
      return Saved::Written;
  }
}

Level FormProcedure::TakeCompleted() {
  rt::ui::Window& w = win();
  // A failed field update or a missing required field (whose control number is returned and
  // focused) keeps the form open.
  if (!w.update(0)) return Level::Notify;
  if (int missing = w.incomplete()) {
    w.select(missing);
    return Level::Notify;
  }
  // Delete skips lookups, since the typed values are not being stored.
  if (REQUEST != request::DeleteRecord && !validateAll()) return Level::Notify;
  switch (saveRecord()) {
    case Saved::Refused:
      return Level::Notify;
    case Saved::Cancelled:
      RESPONSE = response::RequestCancelled;
      PostClose();
      return Level::Benign;
    case Saved::Written:
      break;
  }
  // History is saved only after a successful write.
  history_->save();
  RESPONSE = response::RequestCompleted;
  PostClose();
  return Level::Benign;
}

bool FormProcedure::SaveForVcr(int vcrRequest) {
  (void)vcrRequest;
  // A view closes without writing or setting RESPONSE. Any result other than Written, including a
  // declined delete, returns false, so the move does not happen and the form stays open.
  if (!viewOnly()) {
    rt::ui::Window& w = win();
    if (!w.update(0)) return false;
    if (int missing = w.incomplete()) {
      w.select(missing);
      return false;
    }
    if (REQUEST != request::DeleteRecord && !validateAll()) return false;
    if (saveRecord() != Saved::Written) return false;
    history_->save();
    RESPONSE = response::RequestCompleted;
  }
  PostClose();
  return true;
}

Level FormProcedure::TakeFieldEvent() {
  rt::ui::Window& w = win();
  if (w.event() == rt::ui::event::AlertKey &&
      (w.keyCode() == key::PriorRecord || w.keyCode() == key::NextRecord)) {
    // Prior and Next are handled by the toolbar here, before the base class sees the key.
    formToolbar_.TakeKey(w.keyCode());
    return Level::Notify;
  }
  return WindowProcedure::TakeFieldEvent();
}

Level FormProcedure::TakeAccepted() {
  rt::ui::Window& w = win();
  const int f = w.accepted();
  for (const LookupField& l : form_.lookups) {
    // Controls left unset are 0, so an accepted value of 0 must never match them. Lookup controls
    // are checked before OK and Prior/Next.
    if (f != 0 && f == l.button) {
      rt::ui::pressLookupButton(*this, l);
      return Level::Benign;
    }
    if (f != 0 && f == l.entry) return rt::ui::acceptLookup(*this, l);
  }
  if (f != 0 && f == form_.okButton) {
    Update();
    // An editable form's OK falls through to the base class, which completes the form.
    if (viewOnly() && !BATCHPROCESSING) {
      PostClose();
      return Level::Benign;
    }
  }
  if (f != 0 && (f == form_.priorButton || f == form_.nextButton)) {
    Update();
    // The pressed key comes back as an alert key and reaches the toolbar through TakeFieldEvent.
    toolbar_.SetTarget(-1);
    w.pressKey(f == form_.priorButton ? key::PriorRecord : key::NextRecord);
    return Level::Benign;
  }
  return WindowProcedure::TakeAccepted();
}

}  // namespace cmn
