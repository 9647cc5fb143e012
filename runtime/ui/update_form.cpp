#include "runtime/ui/update_form.h"

#include "runtime/core/message_box.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/keys.h"

namespace rt::ui {

namespace {

// The saved records of the calling thread, by form name.
std::map<std::string, std::vector<rt::Value>>& threadHistories() {
  thread_local std::map<std::string, std::vector<rt::Value>> saved;
  return saved;
}

}  // namespace

rt::Value FileHistory::field(int fieldNumber) const {
  const auto& saved = threadHistories();
  auto it = saved.find(form_);
  if (it == saved.end() || fieldNumber < 1 || fieldNumber > static_cast<int>(it->second.size()))
    return {};
  return it->second[static_cast<std::size_t>(fieldNumber - 1)];
}

void FileHistory::save() {
  // One value per field of the record, in record order (the first column of an array field).
  std::vector<rt::Value> values(file_.schema().fields.size());
  const auto& cols = file_.columns();
  for (int c = static_cast<int>(cols.size()) - 1; c >= 0; --c)
    values[static_cast<std::size_t>(cols[static_cast<std::size_t>(c)].field)] = file_.get(c);
  threadHistories()[form_] = std::move(values);
}

bool confirmDelete() {
  return rt::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                     rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No) == rt::Button::Yes;
}

int callWithRequest(const std::function<void()>& proc, int request, int& globalRequest,
                    int& globalResponse) {
  globalRequest = request;
  proc();
  return globalResponse;
}

UpdateFormManager::UpdateFormManager(rt::FileManager& file, rt::RelationManager* relations,
                                     int* vcrRequest)
    : fm_(file), rm_(relations), vcr_(vcrRequest) {
  toolbar_.Init(*this, vcrRequest);
}

void UpdateFormManager::SetProcedure(int number, std::function<void()> proc, int* globalRequest,
                                     int* globalResponse) {
  procedures_[number] = Procedure{std::move(proc), globalRequest, globalResponse};
}

int UpdateFormManager::Run(int number, int request) {
  WindowManager::Run(number, request);
  if (REQUEST == request::ViewRecord) return response::RequestCancelled;
  auto it = procedures_.find(number);
  if (it == procedures_.end() || !it->second.request || !it->second.response)
    return response::RequestCancelled;
  return callWithRequest(it->second.proc, request, *it->second.request, *it->second.response);
}

Level UpdateFormManager::InitForm(int okControl, int priorControl, int nextControl,
                                  int helpControl) {
  okControl_ = okControl;
  priorControl_ = priorControl;
  nextControl_ = nextControl;
  helpControl_ = helpControl;
  toolbar_.HELPBUTTON = helpControl;
  AddUpdateFile(*this);
  if (REQUEST != request::ViewRecord && !BATCHPROCESSING) {
    CHANGEACTION = 2;
    CANCELACTION = 0;
    OKCONTROL = okControl;
    if (PrimeUpdate() != Level::Benign) return Level::Notify;
  } else {
    INSERTACTION = DELETEACTION = CHANGEACTION = 1;
    CANCELACTION = 0;
    OKCONTROL = 0;
  }
  if (hasWindow()) {
    if (REQUEST == request::InsertRecord && priorControl_) window().disable(priorControl_);
    if (messageAsTitle_) window().setTitle(actionMessage());
    window().display(0);
  }
  return Level::Benign;
}

void UpdateFormManager::AddLookup(int entry, int button, rt::FileManager& lookupFile,
                                  std::string key, std::string fileField, int runNumber) {
  lookups_.push_back(FormLookup{entry, button, &lookupFile, std::move(key), std::move(fileField), runNumber});
}

void UpdateFormManager::SetActionMessages(std::string insert, std::string change,
                                          std::string remove, std::string view, bool asTitle) {
  messages_[0] = insert.substr(0, 40);
  messages_[1] = change.substr(0, 40);
  messages_[2] = remove.substr(0, 40);
  messages_[3] = view.substr(0, 40);
  messageAsTitle_ = asTitle;
}

std::string UpdateFormManager::actionMessage() const {
  switch (REQUEST) {
    case request::InsertRecord: return messages_[0];
    case request::ChangeRecord: return messages_[1];
    case request::DeleteRecord: return messages_[2];
    case request::ViewRecord: return messages_[3];
    default: return {};
  }
}

Level RecordPrimer::prime(int request) {
  if (request == request::InsertRecord) {
    file_.clear();  // a new record: blank fields, nothing current
    return Level::Benign;
  }
  return file_.buffer().position != 0 ? Level::Benign : Level::Notify;
}

Level UpdateFormManager::prime(int request) {
  Level level = RecordPrimer(fm_.file()).prime(request);
  if (level == Level::Benign) original_ = fm_.file().snapshot();
  return level;
}

void UpdateFormManager::Ask() {
  if (REQUEST == request::DeleteRecord) {
    // Delete: confirm first; the record is shown only as the box's subject.
    RESPONSE = response::RequestCancelled;
    if (confirmDelete() && SaveRecord() == 0) RESPONSE = response::RequestCompleted;
    return;
  }
  WindowManager::Ask();
}

int UpdateFormManager::SaveRecord() {
  switch (REQUEST) {
    case request::InsertRecord: return fm_.Insert();
    case request::ChangeRecord: return rm_ ? rm_->Update() : fm_.Update();
    case request::DeleteRecord: return rm_ ? rm_->Delete() : fm_.Delete();
    default: return 0;
  }
}

Level acceptLookup(WindowManager& form, const FormLookup& l) {
  Window& w = form.window();
  rt::Value typed = w.value(l.entry);
  bool blank = typed.toString().find_first_not_of(' ') == std::string::npos;
  bool required = w.property(l.entry, prop::Required).isTrue();
  if (blank && !required) {
    form.Reset(false);
    return Level::Benign;
  }
  rt::DataFile& lf = l.file->file();
  lf.set(l.field, typed);
  std::string keyName = l.key;
  if (auto c = keyName.find(':'); c != std::string::npos) keyName = keyName.substr(c + 1);
  if (l.file->TryFetch(keyName) == 0) {
    form.Reset(false);
    return Level::Benign;
  }
  if (form.Run(l.runNumber, request::SelectRecord) == response::RequestCompleted) {
    w.change(l.entry, lf.get(l.field));
    form.Reset(false);
    return Level::Benign;
  }
  w.select(l.entry);
  return Level::Notify;
}

void pressLookupButton(WindowManager& form, const FormLookup& l) {
  Window& w = form.window();
  w.select(l.entry);
  form.Update();
  rt::DataFile& lf = l.file->file();
  lf.set(l.field, w.value(l.entry));
  if (form.Run(l.runNumber, request::SelectRecord) == response::RequestCompleted)
    w.change(l.entry, lf.get(l.field));
  form.Reset(true);
}

Level UpdateFormManager::TakeLookup(int entry) {
  for (const FormLookup& l : lookups_)
    if (l.entry == entry) return acceptLookup(*this, l);
  return Level::Benign;
}

Level UpdateFormManager::LookupButton(int button) {
  for (const FormLookup& l : lookups_) {
    if (l.button != button || button == 0) continue;
    pressLookupButton(*this, l);
    return Level::Benign;
  }
  return Level::Benign;
}

Level UpdateFormManager::TakeAccepted() {
  Level l = WindowManager::TakeAccepted();
  if (!hasWindow()) return l;
  int f = window().accepted();
  if (REQUEST == request::ViewRecord && f != 0 && f == okControl_) {
    RESPONSE = response::RequestCancelled;  // view: OK only closes
    PostClose();
    return Level::Benign;
  }
  if (f == helpControl_ && f != 0) {
    PressHelp();
    return l;
  }
  if (f != 0 && (f == priorControl_ || f == nextControl_)) {
    Update();
    toolbar_.TakeKey(f == priorControl_ ? key::PriorRecord : key::NextRecord);
    return Level::Benign;
  }
  for (const FormLookup& lk : lookups_) {
    if (f == lk.button && f != 0) return LookupButton(f);
    if (f == lk.entry) return TakeLookup(f);
  }
  return l;
}

bool UpdateFormManager::checkAllLookups() {
  for (const FormLookup& l : lookups_)
    if (acceptLookup(*this, l) != Level::Benign) return false;
  return true;
}

Level UpdateFormManager::TakeCompleted() {
  if (!hasWindow()) return Level::Benign;
  if (REQUEST == request::ViewRecord) {
    RESPONSE = response::RequestCancelled;
    PostClose();
    return Level::Benign;
  }
  if (!window().update(0)) return Level::Notify;
  if (!checkAllLookups()) return Level::Notify;  // the user stays on the field
  if (int missing = window().incomplete()) {
    window().select(missing);
    return Level::Notify;
  }
  if (SaveRecord() != 0) return Level::Notify;  // reported; the form keeps what was typed
  return WindowManager::TakeCompleted();  // history, response, close
}

bool UpdateFormManager::SaveForVcr(int vcrRequest) {
  (void)vcrRequest;
  if (REQUEST == request::ViewRecord) {
    RESPONSE = response::RequestCancelled;
    PostClose();
    return true;
  }
  if (TakeCompleted() != Level::Benign) return false;
  return true;
}

void UpdateFormManager::PressHelp() {
  Update();
  ++helpShown_;
}

}  // namespace rt::ui
