/*
 * Builds and drives one reconciliation work list over CHECKREC1. The constructor picks the list
 * format, the shown columns and the hidden fields from whether it shows checks or deposits and
 * whether its rows are tagged. init then binds the view's filter to the account hook, wires the
 * tagging object and, for the cleared-date checks list, the in-place editor. The nested List
 * engine steps in around the base browse: it swallows Insert and Delete, lets the tagging object
 * take keys first, shades every second row on fetch, and passes the events it handles to
 * afterEvent, which calls the window's hooks. init reads the window and registers controls on it,
 * so it runs after construction and once the window exists.
 */
#include "quindle/reconcile/recon_work_list.h"

#include <utility>
#include <vector>

#include "common/window/window_controls.h"
#include "common/window/window_procedure.h"
#include "globaldata/checkrec_records.h"
#include "quindle/reconcile/work_rows.h"
#include "runtime/core/strings.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"

namespace quindle {

using rt::ui::Level;
using namespace recon;

void ClearedDateEditor::CreateControl() {
  EditColumnClass::CreateControl();
  // These are set after the base call, which creates the control they apply to.
  SetProperty(rt::ui::eip::DropButtonProperty, 1);
  SetProperty(rt::ui::eip::DropOnFocusProperty, 1);
  SetProperty(rt::ui::eip::SelectAllProperty, 1);
}

std::optional<rt::Value> ClearedDateEditor::Accept(const std::string& typed) const {
  // A blank entry is accepted as the value 0 rather than handed to the base class's date parsing,
  // so clearing the field stores 0; e.g. "   " clips to "" and yields 0.
  if (rt::clip(typed).empty()) return rt::Value(0);
  return EditColumnClass::Accept(typed);
}

namespace {

// Shown columns in order: the tag mark first when tagged, then five check fields or five deposit
// fields; CLEAREDDATE is appended last only for cleared-date checks, so a tagged cleared-date
// checks list has 1 + 5 + 1 = 7 columns.
std::vector<std::string> columns(bool checks, bool tagged, ReconKind kind) {
  std::vector<std::string> c;
  if (tagged) c.push_back("MultiTag:Mark");
  if (checks) {
    for (const char* f : {"CHKNUM", "CHKTYPE", "CHKDATE", "CHKPAYEENAME", "CHKAMOUNT"})
      c.push_back(std::string("QUINDLE1:") + f);
    if (kind == ReconKind::ClearedDate) c.push_back("QUINDLE1:CLEAREDDATE");
  } else {
    for (const char* f : {"OTHERDATE", "OTHERCHECKNO", "OTHERREFERENCE", "BATCHID", "OTHERAMOUNT"})
      c.push_back(std::string("QUINDLE1:") + f);
  }
  return c;
}

// Fields carried in each queue row but not shown: ten for checks, four for deposits, prefixed like
// the shown ones so init finds them by the same names.
std::vector<std::string> hidden(bool checks) {
  const std::vector<const char*> names =
      checks
          ? std::vector<const char*>{"ACCOUNT",   "CLEAR",        "SYSID",          "CHKPAYEECODE",
                                     "OTHERDATE", "OTHERCHECKNO", "OTHERREFERENCE", "OTHERAMOUNT",
                                     "APORPAY",   "TAGGINGFIELD"}
          : std::vector<const char*>{"SYSID", "CLEAR", "ACCOUNT", "TAGGINGFIELD"};
  std::vector<std::string> out;
  for (const char* n : names) out.push_back(std::string("QUINDLE1:") + n);
  return out;
}

}  // namespace

// The list engine: tagging keys before the list's own, the tag marks in each row, shading.
class ReconWorkList::List : public rt::ui::BrowseClass {
 public:
  explicit List(ReconWorkList& owner) : owner_(owner) {}
  // The Insert/Delete guard and the tagging keys are checked before the base browse sees the
  // event, so a key taken there never reaches BrowseClass::TakeEvent.
  Level TakeEvent(rt::ui::WindowManager& wm) override {
    rt::ui::MultiTagClass* tag = owner_.tag_.get();
    const rt::ui::Event& e = wm.window().current();
    // Work rows are made by the loads only: no key inserts or deletes one.
    if (EIP && !EIP->editing() && e.field == listControl() && e.number == rt::ui::event::AlertKey &&
        (e.keyCode == rt::ui::key::Insert || e.keyCode == rt::ui::key::Delete))
      return Level::Benign;
    // When the tagging object takes the key, afterEvent still runs so that a changed set of tags
    // is reported.
    if (tag && e.field == listControl() && e.number == rt::ui::event::AlertKey &&
        tag->TakeKey(e.keyCode)) {
      owner_.afterEvent();
      return Level::Benign;
    }
    // The tagging object gets its pass only after the base browse has handled the event, then the
    // owner's hooks run.
    Level level = BrowseClass::TakeEvent(wm);
    if (tag) tag->TakeEvent();
    owner_.afterEvent();
    return level;
  }
  void SetQueueRecord() override {
    BrowseClass::SetQueueRecord();
    // The base call fills the queue buffer from the record first; the tagging object then writes
    // this row's mark into that same buffer.
    if (owner_.tag_) owner_.tag_->SetQueueRecord(queueBuffer());
  }
  void Fetch() override {
    BrowseClass::Fetch();
    // Shading goes by queue position: rows 0, 2 and 4 keep the default colour, and rows 1 and 3
    // are shaded.
    for (std::size_t i = 0; i < queue().size(); ++i)
      queue().row(i).shade(i % 2 == 0 ? rt::ui::kDefaultColour : cmn::kShadedRowColour);
  }
  void SetAlerts() override {
    BrowseClass::SetAlerts();
    // The right-mouse alert is added only when the window exists and has the list control.
    if (owner_.window_.hasWindow())
      if (auto* c = owner_.window_.window().control(listControl()))
        c->alert(rt::ui::key::MouseRight);
  }

 private:
  // The owner holds this engine through list_, so the reference lasts as long as the engine does;
  // it reaches tag_, window_ and afterEvent through it.
  ReconWorkList& owner_;
};

ReconWorkList::ReconWorkList(rt::ui::WindowManager& window, ReconKind kind, bool checks,
                             bool tagged, Hooks hooks)
    : window_(window),
      kind_(kind),
      checks_(checks),
      hooks_(std::move(hooks)),
      source_(glo::CHECKREC1.Access, &glo::CHECKREC1.Relate),
      queue_(rt::ui::parseListFormat(checks ? checksListFormat(kind) : depositsListFormat()),
             columns(checks, tagged, kind), hidden(checks)),
      list_(std::make_unique<List>(*this)) {
  // Without tagging tag_ stays null, and each use checks it first.
  if (tagged) tag_ = std::make_unique<rt::ui::MultiTagClass>();
}

// Defined here, where List is a complete type, as the unique_ptr member's destructor requires.
ReconWorkList::~ReconWorkList() = default;

rt::ui::BrowseClass& ReconWorkList::list() {
  return *list_;
}

void ReconWorkList::reload() {
  list_->ScrollTop();
}

void ReconWorkList::cancelEdit() {
  // With no edit open this does nothing.
  if (eip_.editing()) eip_.Cancel();
}

void ReconWorkList::init() {
  rt::ui::Window& w = window_.window();
  const int control = checks_ ? kChecksList : kDepositsList;
  // The filter names LOC:LoadedAccount, and this binding ties that name to the account hook's
  // clipped value.
  source_.view().bind("LOC:LoadedAccount",
                      [this] { return rt::Value(rt::clip(hooks_.account())); });
  source_.view().setFilter(checks_ ? checkListFilter("LOC:LoadedAccount")
                                   : depositListFilter("LOC:LoadedAccount"));
  List& list = *list_;
  if (tag_) {
    tag_->SetMessages("Tag", "UnTag", "Filter On", "Filter Off", "Invert", "Tag All", "UnTag All");
    tag_->InitWindow(window_, list, queue_, "Add tagged", control);
    tag_->SetRecord(glo::CHECKREC1.Access, "BYTAGGINGKEY", "QUINDLE1:TAGGINGFIELD");
    tag_->SetStyleIcon("~EMTmarkB.ico", "~EMTblank.ico");
    // A tagged list reads through the tagging object's wrapper of source_ rather than source_
    // itself.
    list.Init(control, window_, queue_, tag_->Source(source_));
  } else {
    list.Init(control, window_, queue_, source_);
  }
  list.popupMenu = false;
  list.AddSortOrder(nullptr, "QUINDLE1:BYTAGGINGKEY");
  for (std::size_t c = 0; c < queue_.columnCount(); ++c) {
    const std::string& name = queue_.columnName(c);
    // Only the QUINDLE1: columns are registered as fields; the MultiTag:Mark column is filled by
    // the tagging object in SetQueueRecord.
    if (name.rfind("QUINDLE1:", 0) == 0) list.AddField(name, queue_.fieldNumber(name));
  }
  for (const std::string& name : hidden(checks_)) list.AddField(name, queue_.fieldNumber(name));
  list.SetItems(12);
  w.setProperty(control, rt::ui::prop::LineHeight, 10);
  if (tag_) {
    const int first = checks_ ? kCheckTag : kDepositTag;
    const char* roles[] = {"BUTTON:TAG",    "BUTTON:UNTAG",  "BUTTON:FILTER",  "BUTTON:UNFILTER",
                           "BUTTON:INVERT", "BUTTON:TAGALL", "BUTTON:UNTAGALL"};
    // The buttons take consecutive control ids from first, in the order of roles: first + 0 is
    // BUTTON:TAG and first + 6 is BUTTON:UNTAGALL.
    for (int i = 0; i < 7; ++i) tag_->RegControl(first + i, roles[i]);
  }
  if (checks_ && kind_ == ReconKind::ClearedDate) {
    // The check list of the cleared-date window is edited in place in its last column only.
    list.EIP = &eip_;
    list.CHANGECONTROL = kEnterClearedDate;
    eip_.TABACTION = 9;
    eip_.ENTERACTION = 1;  // the class library's own Enter and focus-loss actions
    eip_.FOCUSLOSSACTION = 1;
    eip_.ARROWACTION = 25;
    eip_.DELETEACTION = 1;
    // CLEAREDDATE is in the queue only for this kind (columns()), so the lookup finds it exactly
    // when the editor is attached.
    eip_.AddEditControl(&clearedDate_, queue_.fieldNumber("QUINDLE1:CLEAREDDATE"));
  }
  list.SetSort(1);
}

// After the list and its tagging object took an event: a changed set of tags is told; the
// cleared-date window's checks list tells every event taken with no edit open.
void ReconWorkList::afterEvent() {
  // Hooks may be empty std::functions, so each one is tested before it is called.
  if (tag_ && tag_->ChangeStatus() && hooks_.tagsChanged) hooks_.tagsChanged();
  if (checks_ && kind_ == ReconKind::ClearedDate && !eip_.editing() && hooks_.eventTaken)
    hooks_.eventTaken();
}

}  // namespace quindle
