/*
 * Drives the in-place edit of a list's rows, one registered column editor per column. Begin starts
 * an insert or a change, or deletes a row, and open loads one column's editor with the row's
 * value. Keys arrive through TakeKey, TakeChar, TakeColumnClick and TakeFocusLoss. Typed text is
 * read by commitTyped and read into edited_ and the queue row, then completeRow writes the row to
 * the list's source, and end or moveRow leave it. A non-null list_ is what marks an edit as open,
 * and publish mirrors the resulting state onto the list control after each step.
 */
#include "runtime/ui/eip.h"

#include <string_view>

#include "runtime/ui/browse.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/refusal.h"
#include "runtime/ui/update_form.h"
#include "runtime/ui/window.h"

namespace rt::ui {

namespace {
std::string clipped(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

// The position of an editor in this list is its column number in column_; the pointer is kept and
// dereferenced while editing, so the editor must outlive the manager's use of it.
void EipManager::AddEditControl(EditColumnClass* editor, int queueField) {
  editors_.push_back(Editor{editor, queueField});
}

int EipManager::currentField() const {
  // Gives 0 when no edit is open or column_ is past the editors.
  return editing() && column_ < static_cast<int>(editors_.size())
             ? editors_[static_cast<std::size_t>(column_)].queueField
             : 0;
}

EditColumnClass* EipManager::currentEditor() const {
  return editing() && column_ < static_cast<int>(editors_.size())
             ? editors_[static_cast<std::size_t>(column_)].editor
             : nullptr;
}

void EipManager::ResetColumn() {
  ++resets_;
}

// Resets the per-column state, fills editText_ from row row_ through the editor's Show, binds the
// editor to the file field behind the queue field and gives it control number 1000 plus the field
// (field 6 gives 1006).
void EipManager::open(int column) {
  column_ = column;
  refused_ = false;
  typedPending_ = false;
  editText_.clear();
  EditColumnClass* e = currentEditor();
  if (list_ && row_ >= 1) {
    rt::Value v = list_->queue().get(static_cast<std::size_t>(row_ - 1), currentField());
    editText_ = e ? e->Show(v) : clipped(v.toString());
  }
  if (e) {
    if (list_) e->setVariable(list_->source().fieldVariable(list_->fileFieldOf(currentField())));
    e->setFeq(1000 + currentField());
    // CreateControl must run before the select-all property is read, because it empties the
    // properties that an override then sets again.
    e->CreateControl();
    auto all = e->property(eip::SelectAllProperty);
    // The first key replaces the text when the editor asks for select-all or its picture formats
    // the value.
    replaceOnType_ = (all && all->isTrue()) || e->TypedOver();
  }
  ResetColumn();
}

void EipManager::Begin(BrowseClass& list, int request) {
  // A request made while an edit is open, or with no editors, is ignored.
  if (editing() || editors_.empty()) return;
  if (request == request::DeleteRecord) {
    // deleteRow works through list_, so list_ is set only for the call and then cleared again;
    // editing() never becomes true for a delete.
    list_ = &list;
    deleteRow();
    list_ = nullptr;
    return;
  }
  ListQueue& q = list.queue();
  edited_.clear();
  touched_ = false;
  if (request == request::InsertRecord) {
    // The blank row goes at the 0-based index equal to the selected row, just below it: with row 2
    // selected it takes index 2 and becomes row 3; with none selected it becomes row 1.
    std::size_t at = list.selectedRow() > 0 ? static_cast<std::size_t>(list.selectedRow()) : 0;
    q.insert(at, q.blankRow());
    list.SelectRow(static_cast<int>(at) + 1);
    insert_ = true;
    position_.clear();
  } else {
    if (list.selectedRow() < 1) return;
    insert_ = false;
    // A change keeps the record's position, which completeRow writes back to and Cancel returns
    // to.
    position_ = q.row(static_cast<std::size_t>(list.selectedRow() - 1)).viewPosition;
  }
  // Setting list_ is what opens the edit, so it has to come before open and publish, which both
  // rely on editing().
  list_ = &list;
  row_ = list.selectedRow();
  open(0);
  publish();
}

void EipManager::publish() {
  // After the edit ends, shownOn_ still points at the list, so its cleared state can be shown on
  // the list it was drawn on.
  BrowseClass* list = list_ ? list_ : shownOn_;
  if (!list) return;
  Window* w = activeWindow();
  Control* c = w ? w->control(list->listControl()) : nullptr;
  if (!c || c->type() != ControlType::List) return;
  int column = 0;
  if (editing()) {
    const auto& columns = list_->queue().format().columns;
    // The shown column is the 1-based display column of the current queue field, or 0 when the
    // list does not display that field.
    for (std::size_t i = 0; i < columns.size() && column == 0; ++i)
      if (columns[i].queueField == currentField()) column = static_cast<int>(i) + 1;
  }
  const int feq = c->feq();
  auto show = [&](std::string_view name, const rt::Value& v) {
    // A property is written only when it differs, so unchanged state is left untouched.
    if (w->property(feq, name) != v) w->setProperty(feq, name, v);
  };
  show(prop::EditRow, editing() ? row_ : 0);
  show(prop::EditColumn, column);
  show(prop::EditText, rt::Value(editing() ? editText_ : std::string()));
  show(prop::EditReplace, editing() && replaceOnType_ ? 1 : 0);
  std::string choices;
  if (auto* combo = dynamic_cast<const EditComboClass*>(editing() ? currentEditor() : nullptr))
    for (const std::string& item : combo->choices()) choices += (choices.empty() ? "" : "|") + item;
  show(prop::EditChoices, rt::Value(choices));
  show(prop::EditLookup, editing() && currentEditor() && currentEditor()->HasLookup() ? 1 : 0);
  // Leaving the list (the focus moves away, a click beside it, the window closed) leaves the edit.
  if (editing())
    c->setLeaving([this] {
      TakeFocusLoss();
      return !editing();
    });
  else
    c->setLeaving({});
  shownOn_ = editing() ? list_ : nullptr;
  // Keys typed next belong to the editor: the list takes the focus an edit opens with.
  if (editing() && w->focus() != feq) w->select(feq);
}

bool EipManager::Type(const std::string& text) {
  if (!currentEditor()) return false;
  // Typing marks the row as touched, so a new row with typed text is no longer dropped as blank.
  touched_ = true;
  return read(text);
}

bool EipManager::read(const std::string& text) {
  EditColumnClass* e = currentEditor();
  if (!e) return false;
  // commitTyped and lookup pass editText_ itself, and the address check avoids assigning it to
  // itself.
  if (&text != &editText_) editText_ = text;  // the editor shows what was typed
  typedPending_ = false;
  std::optional<rt::Value> v = e->Read(text);
  if (!v) {
    refused_ = true;
    tellRefusal(e->refusal());
    return false;
  }
  refused_ = false;
  int field = currentField();
  // Values collect by queue field, so retyping a column replaces its earlier value; the queue row
  // is updated as well, so the list shows what was typed.
  edited_[field] = *v;
  list_->queue().set(static_cast<std::size_t>(row_ - 1), field, *v);
  return true;
}

bool EipManager::completeRow() {
  // A column whose text was refused blocks the write until its text is corrected.
  if (refused_) return false;
  if (insert_ && !touched_) {
    // A new row the user typed nothing into is not a row: it goes, and nothing is written.
    Cancel();
    return false;
  }
  std::vector<std::pair<std::string, rt::Value>> fields;
  for (const auto& [queueField, value] : edited_) {
    std::string name = list_->fileFieldOf(queueField);
    // Queue fields with no file field are not written.
    if (!name.empty()) fields.emplace_back(name, value);
  }
  if (!insert_ && fields.empty()) return true;  // nothing changed: nothing to write
  // An insert writes with an empty position, while a change writes to the record's position.
  int rc = list_->source().write(insert_ ? std::string() : position_, fields);
  // edited_ is kept on failure, so a later attempt writes the same fields again.
  if (rc != 0) return false;  // reported by the file manager; the row stays in edit
  // After a write the row counts as a change of the written record: later completions update it
  // instead of inserting again.
  position_ = list_->source().bufferPosition();
  insert_ = false;
  edited_.clear();
  return true;
}

void EipManager::end(const std::string& selectPosition) {
  BrowseClass* list = list_;
  // list_ is cleared before the list is refreshed, so editing() is already false while
  // ResetFromPosition runs; touched_ and row_ are left for Begin to reset.
  list_ = nullptr;
  edited_.clear();
  insert_ = false;
  refused_ = false;
  list->ResetFromPosition(selectPosition);
}

void EipManager::Cancel() {
  if (!editing()) return;
  BrowseClass* list = list_;
  std::string back = position_;
  // The blank row is removed and the row above it is selected, or row 1 when it was first: with
  // row_ 3 the row at index 2 goes and row 2's position is selected; an emptied list selects an
  // empty position.
  if (insert_) {
    list->queue().remove(static_cast<std::size_t>(row_ - 1));
    back.clear();
    int r = row_ > 1 ? row_ - 1 : 1;
    if (r <= static_cast<int>(list->queue().size()))
      back = list->queue().row(static_cast<std::size_t>(r - 1)).viewPosition;
  }
  end(back);
  publish();
}

bool EipManager::moveRow(int delta, int column) {
  BrowseClass* list = list_;
  std::string from = position_;
  // The edit ends on its own row before scrolling, so moveRow returns with no edit open when there
  // is no row that way.
  end(from);
  if (delta > 0)
    list->ScrollDown();
  else
    list->ScrollUp();
  const ListRow* r = list->selectedRow() > 0
                         ? &list->queue().row(static_cast<std::size_t>(list->selectedRow() - 1))
                         : nullptr;
  // If the selection still holds the record just left, the scroll found no row in that direction.
  if (!r || r->viewPosition == from) return false;  // no row that way
  Begin(*list, request::ChangeRecord);
  // Begin already opened column 0, so only a different valid column is opened again.
  if (editing() && column > 0 && column < static_cast<int>(editors_.size())) open(column);
  return true;
}

bool EipManager::TakeChar(char c) {
  // Control characters below 32 are refused here; Backspace comes through TakeKey.
  if (!editing() || static_cast<unsigned char>(c) < 32) return false;
  if (replaceOnType_) editText_.clear();
  replaceOnType_ = false;
  touched_ = true;
  editText_ += c;
  typedPending_ = true;
  publish();
  return true;
}

bool EipManager::commitTyped() {
  // Text refused before is read again, so the user is told again why the edit cannot go on.
  if (!typedPending_ && !refused_) return true;
  typedPending_ = false;
  return read(editText_);
}

bool EipManager::TakeColumnClick(int listColumn) {
  if (!editing()) return false;
  const auto& columns = list_->queue().format().columns;
  if (listColumn < 1 || listColumn > static_cast<int>(columns.size())) return false;
  // The clicked display column is mapped to its queue field, and from there to the editor that
  // edits that field.
  const int field = columns[static_cast<std::size_t>(listColumn - 1)].queueField;
  for (std::size_t i = 0; i < editors_.size(); ++i) {
    if (editors_[i].queueField != field) continue;
    // A click on the open column, or a refused commit, leaves the editor where it is, but the
    // click still counts as handled.
    if (static_cast<int>(i) != column_ && commitTyped()) open(static_cast<int>(i));
    publish();
    return true;
  }
  return false;
}

bool EipManager::TakeKey(int keyCode) {
  if (!editing()) return false;
  const bool handled = takeKey(keyCode);
  publish();
  return handled;
}

bool EipManager::takeKey(int keyCode) {
  // last is the index of the final editor; Tab past it completes the row.
  const int last = static_cast<int>(editors_.size()) - 1;
  if (keyCode == key::Backspace) {
    if (!editText_.empty()) editText_.pop_back();
    replaceOnType_ = false;
    typedPending_ = true;
    touched_ = true;
    return true;
  }
  // Backspace and Alt+Down act on the text and the lookup only, with no commit and no completion.
  if (keyCode == key::Alt + key::Down) {
    lookup();
    return true;
  }
  switch (keyCode) {
    case key::Tab:
    case key::ShiftTab:
    case key::Enter:
    case key::Esc:
    case key::Up:
    case key::Down:
      break;
    default:
      return false;  // not a key of the edit
  }
  // Esc skips the commit, so refused or pending text never stops an abandon.
  if (keyCode != key::Esc && !commitTyped()) return true;  // refused: the editor stays open
  // The column of a new row is read even untouched, so that an editor requiring a value (a date)
  // refuses its blank.
  if (keyCode != key::Esc && insert_ && !touched_ && !read(editText_)) return true;
  switch (keyCode) {
    case key::Tab:
      // Without Default, Tab is taken but does nothing.
      if (!(TABACTION & eip::Default)) return true;
      if (refused_) return true;
      if (column_ < last) {
        open(column_ + 1);
        return true;
      }
      // Past the last column the row completes; with Next the edit goes on in the row below.
      if (!completeRow()) return true;
      if (TABACTION & eip::Next) {
        if (!moveRow(+1, 0) && editing()) end(position_);
      } else {
        end(position_);
      }
      return true;
    case key::ShiftTab:
      if (!(TABACTION & eip::Default) || refused_) return true;
      if (column_ > 0) open(column_ - 1);
      return true;
    case key::Enter:
      if (!(ENTERACTION & eip::Default)) return true;
      if (!completeRow()) return true;
      // With Remain the same column opens again on the same row, which is now a change because
      // completeRow cleared insert_.
      if (ENTERACTION & eip::Remain)
        open(column_);
      else
        end(position_);
      return true;
    case key::Esc:
      Cancel();
      return true;
    case key::Up:
    case key::Down: {
      // Up and Down act with Default, Next or RetainColumn, so 24 and 25 behave alike;
      // RetainColumn keeps column_, and otherwise the next row opens at column 0.
      if (!(ARROWACTION & (eip::Default | eip::Next | eip::RetainColumn))) return true;
      if (!completeRow()) return true;
      if (ARROWACTION & (eip::Next | eip::RetainColumn)) {
        int col = (ARROWACTION & eip::RetainColumn) ? column_ : 0;
        moveRow(keyCode == key::Down ? +1 : -1, col);
      } else {
        end(position_);
      }
      return true;
    }
    default:
      return false;
  }
}

void EipManager::lookup() {
  EditColumnClass* e = currentEditor();
  if (!e || !e->HasLookup()) return;
  // The lookup starts from the row's value; text typed meanwhile stays when nothing is chosen.
  const rt::Value current = list_->queue().get(static_cast<std::size_t>(row_ - 1), currentField());
  std::optional<rt::Value> chosen = e->Lookup(current);
  // editing() is checked again after Lookup returns, before the editor's text is replaced.
  if (!chosen || !editing()) return;  // nothing chosen: the editor stays as it was
  editText_ = e->Show(*chosen);
  replaceOnType_ = true;
  typedPending_ = false;
  touched_ = true;
  // A chosen value is shown through the editor's picture and read at once, so it counts as typed.
  read(editText_);
}

void EipManager::TakeFocusLoss() {
  if (!editing()) return;
  // An untouched new row goes whatever FOCUSLOSSACTION says.
  if (insert_ && !touched_) {  // a new row left untouched goes, however it is left
    Cancel();
    return;
  }
  // A refused commit returns before publish, leaving the edit and the focus where they were.
  if ((FOCUSLOSSACTION & eip::Default) && !commitTyped()) return;
  if (FOCUSLOSSACTION & eip::Default) {
    if (completeRow()) end(position_);
    // A row the file refused stays in edit: leaving would lose what the user typed.
  } else {
    Cancel();
  }
  publish();
}

void EipManager::deleteRow() {
  BrowseClass& list = *list_;
  int sel = list.selectedRow();
  if (sel < 1) return;
  ListQueue& q = list.queue();
  // The record's position is taken before asking, and its neighbours before the remove, while the
  // queue still holds all of them.
  std::string pos = q.row(static_cast<std::size_t>(sel - 1)).viewPosition;
  if (!confirmDelete()) return;
  std::string before = sel > 1 ? q.row(static_cast<std::size_t>(sel - 2)).viewPosition : "";
  std::string after =
      sel < static_cast<int>(q.size()) ? q.row(static_cast<std::size_t>(sel)).viewPosition : "";
  if (list.source().remove(pos) != 0) return;  // reported by the file manager
  // With rows AL, CA, NV, TX and row 3 deleted, the default selects CA, the row before, and Remain
  // selects TX, the row after; each falls back to the other side, and both are empty when the list
  // held one row.
  std::string next = (DELETEACTION & eip::Remain) ? (after.empty() ? before : after)
                                                  : (before.empty() ? after : before);
  list.ResetFromPosition(next);
}

}  // namespace rt::ui
