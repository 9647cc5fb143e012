/*
 * Keeps one page of rows from a BrowseSource in a ListQueue and moves that page through the file
 * in the active sort order. Each navigation call records the start, direction and row to select
 * through loadPage. Fetch then reads the rows, rebuilds the queue through SetQueueRecord, picks
 * the selected row and records the page's place, and UpdateWindow follows. Edit actions go through
 * RunForm, which either hands off to the EIP manager or runs the ASKPROCEDURE form through the
 * host and then reloads around the affected row. Most calls dereference queue_ and source_ without
 * a check, so Init must come first.
 */
#include "runtime/ui/browse.h"

#include <algorithm>

#include "runtime/ui/eip.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/toolbar.h"

namespace rt::ui {

// Only the addresses are kept, so the host, queue and source must outlive this list.
void BrowseClass::Init(int listControl, BrowseHost& host, ListQueue& queue, BrowseSource& source) {
  listControl_ = listControl;
  host_ = &host;
  queue_ = &queue;
  source_ = &source;
  popup_.Init();
}

void BrowseClass::Kill() {
  popup_.Kill();
  // After this no toolbar added through AddToolbarTarget still points at this list.
  for (ToolbarClass* t : toolbars_) t->RemoveTarget(this);
  toolbars_.clear();
}

// Returns the new order's 1-based number (the third call returns 3), which is the value SetSort
// takes.
int BrowseClass::AddSortOrder(StepClass* step, const std::string& key) {
  orders_.push_back(Order{step, key, nullptr});
  return static_cast<int>(orders_.size());
}

void BrowseClass::AddLocator(LocatorClass* locator) {
  // A locator added before any sort order is dropped; otherwise it replaces any locator on the
  // most recent order.
  if (!orders_.empty()) orders_.back().locator = locator;
}

// The full name list is resent on every call, so index i of each BrowseRow::values matches
// fields_[i], which SetQueueRecord relies on; before Init nothing is sent.
void BrowseClass::AddField(const std::string& fileField, int queueField) {
  fields_.push_back(FieldBinding{fileField, queueField});
  std::vector<std::string> names;
  for (const FieldBinding& f : fields_) names.push_back(f.fileField);
  if (source_) source_->setFields(names);
}

// With duplicate bindings the first one wins.
std::string BrowseClass::fileFieldOf(int queueField) const {
  for (const FieldBinding& f : fields_)
    if (f.queueField == queueField) return f.fileField;
  return {};
}

void BrowseClass::AddToolbarTarget(ToolbarClass& toolbar) {
  toolbar.AddTarget(this);
  toolbars_.push_back(&toolbar);
}

void BrowseClass::AddEditControl(int queueField) {
  editFields_.push_back(queueField);
}

LocatorClass* BrowseClass::activeLocator() const {
  // order_ is 0 until SetSort succeeds, so there is no active locator or step before then.
  return order_ >= 1 && order_ <= sortOrders() ? orders_[order_ - 1].locator : nullptr;
}

StepClass* BrowseClass::activeStep() const {
  return order_ >= 1 && order_ <= sortOrders() ? orders_[order_ - 1].step : nullptr;
}

int BrowseClass::ChooseSort() {
  if (orders_.empty()) return 0;
  // Returns 0 when there are no orders, a value SetSort ignores.
  return host_ && host_->selectedTab() == 2 ? 1 : sortOrders();
}

bool BrowseClass::ResetSort(bool force) {
  int n = ChooseSort();
  // Without force, an unchanged order is not reloaded and false is returned.
  if (n == order_ && !force) return false;
  SetSort(n);
  return true;
}

void BrowseClass::SetSort(int n) {
  // Out-of-range values, including the 0 from ChooseSort, change nothing.
  if (n < 1 || n > sortOrders()) return;
  // The selected position is taken before the order changes, so the new page starts at that row
  // and keeps it selected; with no selection the page starts at the top.
  std::string keep = selectedPosition();
  order_ = n;
  source_->setOrder(orders_[n - 1].key);
  if (LocatorClass* l = activeLocator()) l->Reset();
  if (keep.empty())
    loadPage(BrowseStart::edge(), true, "", 1);
  else
    loadPage(BrowseStart::atRow(keep), true, keep, 1);
}

std::string BrowseClass::selectedPosition() const {
  if (!queue_ || selected_ < 1 || selected_ > static_cast<int>(queue_->size())) return {};
  return queue_->row(static_cast<std::size_t>(selected_ - 1)).viewPosition;
}

// The request goes into the pending fields, which Fetch, or an override of it, reads.
void BrowseClass::loadPage(const BrowseStart& start, bool forward,
                           const std::string& selectPosition, int selectIndex) {
  pendingStart_ = start;
  pendingForward_ = forward;
  pendingSelect_ = selectPosition;
  pendingIndex_ = selectIndex;
  Fetch();
  UpdateWindow();
}

// The measured row count is used only when it is positive; otherwise items_, which SetItems keeps
// at 1 or more.
int BrowseClass::items() const {
  if (wm_ && wm_->hasWindow())
    if (const Control* c = wm_->window().control(listControl_)) {
      const rt::Value shown = c->properties().get(prop::VisibleRows);
      if (!shown.isNull() && shown.toInt() > 0) return static_cast<int>(shown.toInt());
    }
  return items_;
}

void BrowseClass::Fetch() {
  // Counts every load made while the wait cursor is on.
  if (waitCursor) ++waitCursors_;
  std::vector<BrowseRow> rows;
  const int items = this->items();
  const std::size_t want = static_cast<std::size_t>(items);
  if (pendingForward_) {
    rows = source_->read(pendingStart_, true, items);
    // A short forward read that did not start at the edge is topped up from the rows before it.
    // For example, with items 10 and 4 rows read, up to 6 rows are read backward from the first of
    // them, reversed and prepended.
    if (rows.size() < want && pendingStart_.kind != BrowseStart::Kind::Edge) {
      // Near the end: fill the page from the rows before, so it is as full as the file allows.
      BrowseStart back = rows.empty() ? pendingStart_ : BrowseStart::atRow(rows.front().position);
      std::vector<BrowseRow> before =
          source_->read(back, false, items - static_cast<int>(rows.size()));
      std::reverse(before.begin(), before.end());
      // With pendingIndex_ 1 and 6 rows prepended, the index becomes 7, so the first row read
      // stays selected.
      if (!rows.empty() && pendingSelect_.empty() && pendingIndex_ > 0)
        pendingIndex_ += static_cast<int>(before.size());  // keep the asked-for row selected
      rows.insert(rows.begin(), before.begin(), before.end());
    }
  } else {
    rows = source_->read(pendingStart_, false, items);
    // A backward read comes nearest first, so reversing puts the page in file order.
    std::reverse(rows.begin(), rows.end());
    // A short backward read is topped up with the rows after its last row.
    if (rows.size() < want && pendingStart_.kind != BrowseStart::Kind::Edge) {
      BrowseStart fwd = rows.empty() ? pendingStart_ : BrowseStart::afterRow(rows.back().position);
      std::vector<BrowseRow> after =
          source_->read(fwd, true, items - static_cast<int>(rows.size()));
      rows.insert(rows.end(), after.begin(), after.end());
    }
  }
  queue_->clear();
  for (const BrowseRow& r : rows) {
    // readRow_ and buffer_ are members so that an overriding SetQueueRecord can read the row and
    // fill queueBuffer().
    readRow_ = r;
    buffer_ = queue_->blankRow();
    SetQueueRecord();
    queue_->add(buffer_);
  }
  int n = static_cast<int>(queue_->size());
  int sel = 0;
  if (n > 0) {
    // -1 selects the last row, and other indexes are clamped (12 on an 8-row page gives 8). A
    // matching pendingSelect_ overrides the index, and the last match wins.
    sel = pendingIndex_ < 0 ? n : std::clamp(pendingIndex_, 1, n);
    if (!pendingSelect_.empty())
      for (int i = 0; i < n; ++i)
        if (queue_->row(static_cast<std::size_t>(i)).viewPosition == pendingSelect_) sel = i + 1;
  }
  selected_ = sel;
  // With no row to show, the list knows where it stands: nothing before, nothing in all.
  place_ = queue_->empty() ? std::optional<BrowsePlace>(BrowsePlace{})
                           : source_->placeOf(queue_->row(0).viewPosition);
  show();
}

void BrowseClass::SetQueueRecord() {
  // Values and bindings are paired by AddField order, and extras on either side are ignored.
  for (std::size_t i = 0; i < fields_.size() && i < readRow_.values.size(); ++i) {
    const FieldBinding& f = fields_[i];
    ListQueue& q = *queue_;
    if (auto col = q.columnOfField(f.queueField)) {
      buffer_.cells[*col].value = readRow_.values[i];
    } else {
      // Queue fields past the format's count map to hidden slots. With 5 format fields, queue
      // field 7 gives h = 1, so hidden[1]; out-of-range slots are skipped.
      int hiddenFirst = q.format().queueFieldCount() + 1;
      int h = f.queueField - hiddenFirst;
      if (h >= 0 && h < static_cast<int>(buffer_.hidden.size()))
        buffer_.hidden[static_cast<std::size_t>(h)] = readRow_.values[i];
    }
  }
  // Only the first kViewPositionLength characters are kept; later position comparisons use this
  // viewPosition.
  buffer_.viewPosition = readRow_.position.substr(0, kViewPositionLength);
}

void BrowseClass::ScrollTop() {
  loadPage(BrowseStart::edge(), true, "", 1);
}
void BrowseClass::ScrollBottom() {
  // Reads backward from the end and selects the last row (-1).
  loadPage(BrowseStart::edge(), false, "", -1);
}

// Inside the page only the selection moves. At the last row, the page reloads one row further on
// (from the second row, or after the last on a one-row page) with the last row selected, but only
// when a row exists after it.
void BrowseClass::ScrollDown() {
  int n = static_cast<int>(queue_->size());
  if (n == 0) return;
  if (selected_ < n) {
    SelectRow(selected_ + 1);
    return;
  }
  std::string last = queue_->row(static_cast<std::size_t>(n - 1)).viewPosition;
  if (source_->read(BrowseStart::afterRow(last), true, 1).empty()) return;  // at the end
  std::string second = n > 1 ? queue_->row(1).viewPosition : last;
  loadPage(n > 1 ? BrowseStart::atRow(second) : BrowseStart::afterRow(last), true, "", -1);
}

// At the first row, the page reloads starting at the row before it and selects that row; nothing
// happens when there is none.
void BrowseClass::ScrollUp() {
  if (queue_->empty()) return;
  if (selected_ > 1) {
    SelectRow(selected_ - 1);
    return;
  }
  std::string first = queue_->row(0).viewPosition;
  std::vector<BrowseRow> prev = source_->read(BrowseStart::atRow(first), false, 1);
  if (prev.empty()) return;  // at the start
  loadPage(BrowseStart::atRow(prev.front().position), true, prev.front().position, 1);
}

// With no row after the page, the last row is selected instead. Otherwise the next page starts
// after the last row with the same row number, which Fetch clamps or shifts when it tops up a
// short page.
void BrowseClass::PageDown() {
  int n = static_cast<int>(queue_->size());
  if (n == 0) return;
  std::string last = queue_->row(static_cast<std::size_t>(n - 1)).viewPosition;
  std::vector<BrowseRow> next = source_->read(BrowseStart::afterRow(last), true, 1);
  if (next.empty()) {
    SelectRow(n);
    return;
  }
  int keep = selected_;
  loadPage(BrowseStart::afterRow(last), true, "", keep);
}

// At the start of the file this only selects row 1. Otherwise a backward read from the first row
// loads the page that ends just before it.
void BrowseClass::PageUp() {
  if (queue_->empty()) return;
  std::string first = queue_->row(0).viewPosition;
  if (source_->read(BrowseStart::atRow(first), false, 1).empty()) {
    SelectRow(1);
    return;
  }
  int keep = selected_;
  // The page that ends just before the current first row.
  pendingIndex_ = keep;
  loadPage(BrowseStart::atRow(first), false, "", keep);
}

void BrowseClass::ScrollToThumb(int percent) {
  StepClass* step = activeStep();
  if (!step) return;
  // Percentages outside 1..99 go to the edges; the rest map through the active step to a key
  // value.
  if (percent <= 0) return ScrollTop();
  if (percent >= 100) return ScrollBottom();
  Locate(step->GetValue(percent));
}

// When no row is at or after the value, this falls back to the bottom page; otherwise the page
// starts at the hit and selects it.
void BrowseClass::Locate(const rt::Value& value) {
  std::vector<BrowseRow> hit = source_->read(BrowseStart::atValue(value), true, 1);
  if (hit.empty()) {
    ScrollBottom();
    return;
  }
  loadPage(BrowseStart::atRow(hit.front().position), true, hit.front().position, 1);
}

void BrowseClass::ResetFromPosition(const std::string& position) {
  // An empty position means the top page.
  if (position.empty()) return ScrollTop();
  loadPage(BrowseStart::atRow(position), true, position, 1);
}

void BrowseClass::SelectRow(int row) {
  int n = static_cast<int>(queue_->size());
  // On a 10-row page, row 0 becomes 1 and row 15 becomes 10.
  selected_ = n == 0 ? 0 : std::clamp(row, 1, n);
  show();
}

// False when nothing is selected or the source reports the row gone.
bool BrowseClass::UpdateBuffer() {
  std::string p = selectedPosition();
  return !p.empty() && source_->load(p);
}

bool BrowseClass::selectButtonVisible() const {
  // Without a select control the button is never shown; with HIDESELECT it shows only in a
  // SelectRecord window.
  if (!SELECTCONTROL) return false;
  return !HIDESELECT || (host_ && host_->windowRequest() == request::SelectRecord);
}

bool BrowseClass::canEdit() const {
  // A view-only window disables editing whatever controls are set.
  if (host_ && host_->windowRequest() == request::ViewRecord) return false;
  return INSERTCONTROL || CHANGECONTROL || DELETECONTROL || EIP;
}

void BrowseClass::RunForm(int requestCode) {
  if (!host_) return;
  // The EIP manager is used only when no update form is named.
  if (EIP && !ASKPROCEDURE) {
    EIP->Begin(*this, requestCode);
    return;
  }
  if (!ASKPROCEDURE) return;
  if (requestCode == request::InsertRecord) {
    // After a completed insert the list reloads at the buffer's record, or at the top when the
    // buffer holds none.
    if (host_->Run(ASKPROCEDURE, request::InsertRecord) == response::RequestCompleted)
      ResetFromPosition(source_->bufferPosition());
    else
      UpdateWindow();
    return;
  }
  if (!UpdateBuffer()) return;  // nothing selected
  if (requestCode == request::DeleteRecord) {
    int n = static_cast<int>(queue_->size());
    std::string neighbour;
    // The row after the selected one, else the row before, is reselected after a delete; on a
    // one-row page it stays empty and the list goes to the top.
    if (selected_ < n)
      neighbour = queue_->row(static_cast<std::size_t>(selected_)).viewPosition;
    else if (selected_ > 1)
      neighbour = queue_->row(static_cast<std::size_t>(selected_ - 2)).viewPosition;
    std::string was = selectedPosition();
    if (host_->Run(ASKPROCEDURE, request::DeleteRecord) == response::RequestCompleted) {
      if (neighbour.empty())
        ScrollTop();
      else
        ResetFromPosition(neighbour);
    } else {
      // A cancelled delete reloads at the same row.
      ResetFromPosition(was);
    }
    return;
  }
  // Change (or view): the form may ask to move on to the prior or next row and come back.
  int result = response::RequestCancelled;
  // Each Prior or Next request scrolls the list and loads the new row before the form runs again.
  // The loop ends when no move is asked, the selection did not move (at an edge), or the load
  // failed.
  for (;;) {
    result = host_->Run(ASKPROCEDURE, requestCode);
    int move = host_->takeVcrRequest();
    if (move == vcr::None) break;
    std::string before = selectedPosition();
    if (move == vcr::Next)
      ScrollDown();
    else
      ScrollUp();
    if (selectedPosition() == before || !UpdateBuffer()) break;  // no row further that way
  }
  std::string now = selectedPosition();
  // After a completed form the buffer's position is preferred, so a changed row that moved in the
  // order stays selected.
  if (result == response::RequestCompleted && !source_->bufferPosition().empty())
    now = source_->bufferPosition();
  ResetFromPosition(now);
}

void BrowseClass::AskInsert() {
  // Each action needs canEdit and either its own control or the EIP manager.
  if (canEdit() && (INSERTCONTROL || EIP)) RunForm(request::InsertRecord);
}
void BrowseClass::AskChange() {
  if (canEdit() && (CHANGECONTROL || EIP)) RunForm(request::ChangeRecord);
}
void BrowseClass::AskDelete() {
  if (canEdit() && (DELETECONTROL || EIP)) RunForm(request::DeleteRecord);
}

void BrowseClass::Select() {
  if (!UpdateBuffer()) return;
  // The window closes only when the selected row reached the buffer.
  host_->closeWindow(response::RequestCompleted);
}

bool BrowseClass::TakeAccepted(int control) {
  // Unset controls are 0, so control 0 is never claimed. The select control is claimed even while
  // its button is hidden.
  if (control == 0) return false;
  if (control == INSERTCONTROL) {
    AskInsert();
    return true;
  }
  if (control == CHANGECONTROL) {
    AskChange();
    return true;
  }
  if (control == DELETECONTROL) {
    AskDelete();
    return true;
  }
  if (control == SELECTCONTROL) {
    if (selectButtonVisible()) Select();
    return true;
  }
  return false;
}

bool BrowseClass::TakeKey(int keyCode, char typed) {
  // While the EIP manager is editing, every key goes to it, with the typed character tried first.
  if (EIP && EIP->editing()) {
    if (typed && EIP->TakeChar(typed)) return true;
    return EIP->TakeKey(keyCode);
  }
  switch (keyCode) {
    case key::Down:
      ScrollDown();
      return true;
    case key::Up:
      ScrollUp();
      return true;
    case key::PgDn:
      PageDown();
      return true;
    case key::PgUp:
      PageUp();
      return true;
    case key::Ctrl + key::Home:
      ScrollTop();
      return true;
    case key::Ctrl + key::End:
      ScrollBottom();
      return true;
    case key::Insert:
      AskInsert();
      return true;
    case key::Delete:
      AskDelete();
      return true;
    case key::Enter:
      if (host_ && host_->windowRequest() == request::SelectRecord && SELECTCONTROL)
        Select();
      else
        AskChange();
      return true;
    default:
      break;
  }
  // Other keys go to an incremental locator; an empty target goes to the top.
  LocatorClass* l = activeLocator();
  if (l && l->mode() == LocatorClass::Mode::Incremental && l->TakeKey(keyCode, typed)) {
    if (auto v = l->target())
      Locate(*v);
    else
      ScrollTop();
    return true;
  }
  return false;
}

bool BrowseClass::TakeLocatorAccepted(const std::string& text) {
  LocatorClass* l = activeLocator();
  // Returns false when the active order has no locator.
  if (!l) return false;
  l->TakeAccepted(text);
  if (auto v = l->target())
    Locate(*v);
  else
    ScrollTop();
  return true;
}

void BrowseClass::TakeDoubleClick() {
  // Choosing wins in a select window, then changing, then a visible select button.
  if (host_ && host_->windowRequest() == request::SelectRecord && SELECTCONTROL) {
    Select();
  } else if (canEdit()) {
    AskChange();
  } else if (selectButtonVisible()) {
    Select();
  }
}

void BrowseClass::rebuildPopup() {
  // The menu is rebuilt on each popup, and Change, Delete and Select are disabled on an empty
  // list.
  popup_.Init();
  bool edit = editViaPopup && canEdit();
  if (edit && (INSERTCONTROL || EIP)) popup_.AddItem("&Insert", "Insert");
  if (edit && (CHANGECONTROL || EIP)) popup_.AddItem("&Change", "Change");
  if (edit && (DELETECONTROL || EIP)) popup_.AddItem("&Delete", "Delete");
  if (selectButtonVisible()) popup_.AddItem("&Select", "Select");
  bool empty = queue_->empty();
  popup_.SetItemEnable("Change", !empty);
  popup_.SetItemEnable("Delete", !empty);
  popup_.SetItemEnable("Select", !empty);
}

void BrowseClass::TakePopup() {
  if (!popupMenu) return;
  rebuildPopup();
  std::string chosen = popup_.Ask();
  // The chosen name is matched against the names given to AddItem.
  if (chosen == "Insert")
    AskInsert();
  else if (chosen == "Change")
    AskChange();
  else if (chosen == "Delete")
    AskDelete();
  else if (chosen == "Select")
    Select();
}

}  // namespace rt::ui
