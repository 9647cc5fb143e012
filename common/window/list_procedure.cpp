#include "common/window/list_procedure.h"

#include "globaldata/file_object.h"
#include "globaldata/globals.h"
#include "runtime/data/read_result.h"
#include "runtime/ui/events.h"

namespace cmn {

using rt::ui::Level;
namespace prop = rt::ui::prop;

namespace {
constexpr int kSelectMirrorOffset = 1000;
constexpr int kResetColumnEvent = rt::ui::event::User;  // 1024
}  // namespace

// The list engine with the procedure's row building, shading and Select-button mirror.
class ListProcedure::List : public rt::ui::BrowseClass {
 public:
  explicit List(ListProcedure& owner) : owner_(owner) {}
  void SetQueueRecord() override {
    rt::ui::BrowseClass::SetQueueRecord();
    owner_.SetQueueRecord(queueBuffer());
  }
  int ChooseSort() override {
    const int order = rt::ui::BrowseClass::ChooseSort();
    if (shownOrder_ != 0 && order != shownOrder_) owner_.TakeSortChange(order);
    shownOrder_ = order;
    return order;
  }
  void Fetch() override {
    try {
      rt::ui::BrowseClass::Fetch();
    } catch (const rt::ReadFailed& e) {  // a list that cannot show its records did not do its work
      owner_.setOutcome(WorkOutcome::failed(e.what(), true));
      throw;
    }
    if (!owner_.listSettings_.shading) return;
    for (std::size_t i = 0; i < queue().size(); ++i)
      queue().row(i).shade(i % 2 == 0 ? rt::ui::kDefaultColour : kShadedRowColour);
  }
  void UpdateWindow() override {
    rt::ui::BrowseClass::UpdateWindow();
    if (!SELECTCONTROL || !owner_.hasWindow()) return;
    rt::ui::Window& w = owner_.win();
    const int mirror = SELECTCONTROL + kSelectMirrorOffset;
    rt::Value mine = w.property(SELECTCONTROL, prop::Hide);
    if (w.control(mirror) && rt::compare(w.property(mirror, prop::Hide), mine) != 0)
      w.setProperty(mirror, prop::Hide, mine);
  }

 private:
  ListProcedure& owner_;
  int shownOrder_ = 0;  // the order the list showed last; 0 before it first chose one
};

// A column editor: sets the procedure's properties on its edit control when it is created.
class ListProcedure::Editor : public rt::ui::EditColumnClass {
 public:
  explicit Editor(std::vector<int> properties) : properties_(std::move(properties)) {}
  void CreateControl() override {
    rt::ui::EditColumnClass::CreateControl();
    for (int p : properties_) SetProperty(p, 1);
  }

 private:
  std::vector<int> properties_;
};

// The edit-in-place manager: tells the edit control when its column changed.
class ListProcedure::Eip : public rt::ui::EipManager {
 public:
  explicit Eip(ListProcedure& owner) : owner_(owner) {}
  void ResetColumn() override {
    rt::ui::EipManager::ResetColumn();
    if (owner_.hasWindow())
      if (rt::ui::EditColumnClass* e = currentEditor())
        owner_.win().post(kResetColumnEvent, e->FEQ());
  }

 private:
  ListProcedure& owner_;
};

ListProcedure::ListProcedure(LibraryFrame& frame, ProcedureSettings settings, ListSettings list,
                             glo::FileObject& primary)
    : WindowProcedure(frame, std::move(settings)),
      listSettings_(std::move(list)),
      source_(primary.Access, &primary.Relate),
      queue_(rt::ui::parseListFormat(listSettings_.format), listSettings_.columns,
             listSettings_.hidden),
      list_(std::make_unique<List>(*this)),
      entryLocatorValues_(listSettings_.orders.size()) {
  for (const SortOrder& o : listSettings_.orders) {
    steps_.push_back(o.step ? std::make_unique<rt::ui::StepStringClass>() : nullptr);
    if (o.entryLocator)
      locators_.push_back(std::make_unique<rt::ui::EntryLocatorClass>());
    else
      locators_.push_back(std::make_unique<rt::ui::IncrementalLocatorClass>());
  }
  if (!listSettings_.editors.empty()) {
    eip_ = std::make_unique<Eip>(*this);
    for (const ColumnEditor& e : listSettings_.editors)
      editors_.push_back(std::make_unique<Editor>(e.properties));
  }
}

ListProcedure::~ListProcedure() {
  // The window outlives the queue by a moment: it must not show rows that are gone.
  if (hasWindow())
    if (rt::ui::Control* c = win().control(listSettings_.list)) c->setListSource(nullptr);
}

rt::ui::BrowseClass& ListProcedure::list() {
  return *list_;
}
rt::ui::EipManager* ListProcedure::eip() {
  return eip_.get();
}

rt::ui::Bindings ListProcedure::bindings() {
  // Each locator string shows what was typed into its locator.
  rt::ui::Bindings b;
  for (std::size_t i = 0; i < listSettings_.orders.size(); ++i) {
    const SortOrder& o = listSettings_.orders[i];
    if (!o.locatorControl) continue;
    rt::ui::LocatorClass* l = locators_[i].get();
    for (const rt::ui::ControlDef& c : windowDef().controls) {
      if (c.feq != o.locatorControl || c.use.empty()) continue;
      // An entry locator keeps what was typed, read through its picture, until it is accepted.
      if (o.entryLocator)
        b.emplace_back(c.use, rt::ui::bindValue(entryLocatorValues_[i]));
      else
        b.emplace_back(c.use, rt::ui::bindGetter([l] { return rt::Value(l->text()); }));
    }
  }
  return b;
}

void ListProcedure::InitResponses() {
  if (listSettings_.closeButton)
    AddItem(listSettings_.closeButton, REQUEST == rt::ui::request::SelectRecord
                                           ? rt::ui::response::RequestCancelled
                                           : rt::ui::response::RequestCompleted);
}

Level ListProcedure::InitBeforeOpen() {
  list_->Init(listSettings_.list, *this, queue_, source_, &glo::VCRREQUEST);
  list_->SELECTCONTROL = listSettings_.selectButton;
  list_->HIDESELECT = true;
  const bool viaForm = listSettings_.askProcedure != 0;
  if (!viaForm || REQUEST != rt::ui::request::ViewRecord) {
    list_->INSERTCONTROL = listSettings_.insertButton;
    list_->CHANGECONTROL = listSettings_.changeButton;
    list_->DELETECONTROL = listSettings_.deleteButton;
  }
  if (eip_) list_->EIP = eip_.get();
  return Level::Benign;
}

void ListProcedure::InitAfterOpen() {
  rt::ui::Window& w = win();
  const int list = listSettings_.list;
  if (listSettings_.lineHeight10) w.setProperty(list, prop::LineHeight, 10);
  applyListFormat(w, list, queue_.format());
  for (std::size_t i = 0; i < listSettings_.orders.size(); ++i) {
    const SortOrder& o = listSettings_.orders[i];
    if (steps_[i]) steps_[i]->Init(1, 3);
    list_->AddSortOrder(steps_[i].get(), o.key);
    list_->AddLocator(locators_[i].get());
    locators_[i]->Init(o.locatorControl, o.locatorField, o.locatorLength, o.locatorPicture);
  }
  std::size_t column = 0;
  for (const rt::ui::ListColumn& c : queue_.format().columns)
    list_->AddField(listSettings_.columns[column++], c.queueField);
  int hiddenField = queue_.format().queueFieldCount();
  for (const std::string& h : listSettings_.hidden) list_->AddField(h, ++hiddenField);
}

void ListProcedure::InitAfterPosition() {
  if (eip_) {
    eip_->TABACTION = 9;
    eip_->ENTERACTION = 1;
    eip_->FOCUSLOSSACTION = 1;
    eip_->ARROWACTION = 25;
    eip_->DELETEACTION = listSettings_.eipDeleteAction;
    for (std::size_t i = 0; i < editors_.size(); ++i) {
      // The editor reads typed text through its column's picture, so a value longer than the
      // field is refused rather than stored cut short.
      std::string picture;
      for (const rt::ui::ListColumn& c : queue_.format().columns)
        if (c.queueField == listSettings_.editors[i].queueField) picture = c.picture;
      editors_[i]->Init(picture);
      eip_->AddEditControl(editors_[i].get(), listSettings_.editors[i].queueField);
      list_->AddEditControl(listSettings_.editors[i].queueField);
    }
  }
  list_->ASKPROCEDURE = listSettings_.askProcedure;
  list_->AddToolbarTarget(toolbar_);
  toolbar_.HELPBUTTON = settings().helpButton;
}

void ListProcedure::InitAfterRefresh() {
  list_->Reset(true);  // the first page in the order of the chosen tab
  if (listSettings_.columnSizer) {
    sizer_.Init(win());
    sizer_.AddListBox(win(), listSettings_.list, queue_);
  }
}

bool ListProcedure::TakeEarlyEvent() {
  return listSettings_.columnSizer && sizer_.TakeEvent();
}

void ListProcedure::showColumns(const std::string& format,
                                const std::vector<std::string>& columns) {
  // Each column keeps the queue field its file field was added with, so the list engine goes on
  // filling it from the same field; only the order and look of the columns change.
  const rt::ui::ListFormat opened = rt::ui::parseListFormat(listSettings_.format);
  rt::ui::ListFormat shown = rt::ui::parseListFormat(format);
  for (std::size_t i = 0; i < shown.columns.size() && i < columns.size(); ++i)
    for (std::size_t j = 0; j < listSettings_.columns.size() && j < opened.columns.size(); ++j)
      if (listSettings_.columns[j] == columns[i])
        shown.columns[i].queueField = opened.columns[j].queueField;
  queue_ = rt::ui::ListQueue(shown, columns, listSettings_.hidden);
  if (hasWindow()) applyListFormat(win(), listSettings_.list, queue_.format());
}

void ListProcedure::SetQueueRecord(rt::ui::ListRow& row) {
  if (!listSettings_.shading) return;
  row.shade(list_->selectedRow() % 2 == 1 ? rt::ui::kDefaultColour : kShadedRowColour);
}

void ListProcedure::KillParts() {
  if (listSettings_.columnSizer) sizer_.Kill();
  if (eip_ && eip_->editing()) eip_->Cancel();
}

}  // namespace cmn
