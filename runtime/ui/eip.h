#pragma once
// EIPMANAGER: editing list rows in place, one column editor (edit_column.h) a column. Insert adds a
// blank row below the selected one and opens the first editor on it; Change opens the first editor
// on the selected row; Delete asks for confirmation and deletes the row's record. A row is written
// to the list's file when its edit completes; a refused value keeps its editor open, and a write
// the file refuses (a duplicate key, 40) is reported by the file manager through the error
// manager and leaves the row in edit so the user can correct it or press Esc.
//
// Action codes (bit flags; the lists set TABACTION 9, ENTERACTION 1, FOCUSLOSSACTION 1,
// ARROWACTION 25 or 24, DELETEACTION 1 or 4):
//   1 Default  the key acts: Tab moves to the next editor (Shift+Tab back) and past the last
//              one completes the row; Enter, Up/Down and leaving the list complete the row.
//              Without it the key is ignored in an edit (focus loss then abandons the edit).
//   4 Remain   after completing (Enter) or deleting, the same row place stays selected and,
//              for a completed row, in edit.
//   8 Next     after completing the row by Tab or an arrow, the edit goes on in the next
//              (Up: previous) row; there is none, the edit ends.
//   16 Retain  the edit that goes on in another row keeps the current column.
// Up/Down with 8 or 16 complete the row even without 1, so 24 and 25 act alike.
// A new row the user has not typed into (nor chosen a value for) is not a row: it goes when it
// is left or completed, and nothing is written; Enter, Tab and the arrows read its open column
// first, so that an editor requiring a value refuses the blank.
// Leaving the row or the list is a focus loss: the focus moving to another control (a click, a
// button, the Close button), another row chosen, a click beside the list or on the window, the
// window's close box. With FOCUSLOSSACTION 1 the row completes there; a completion refused (text
// an editor refuses, a write the file refuses) keeps the row in edit and the focus on the list,
// the user told why. A click on another cell of the row in edit moves the editor there.
// DELETEACTION 1: after the delete the row before takes the selection; 4 (Remain): the row that
// took the deleted row's place does.
// An editor reads typed text as an entry bound to the list's field reads it (typed_value.h): the
// picture, then what the field holds; what does not fit is refused, never cut or rounded.
// An editor opens showing its value through its picture (a date as the column shows it, not its
// day number); one whose picture formats its value (an amount, a date, a number) or that sets
// 31752 opens with the value selected, so the first key typed replaces it. A value the editor
// refuses is told (refusal.h) with the reason the editor gives, and the editor stays open.
// Alt+Down in an editor with a lookup (a date picker, a list of accounts) opens it; a value
// chosen there replaces the text.
// While an edit is open the list control carries its state (prop::EditRow, EditColumn, EditText,
// EditReplace, EditChoices, EditLookup) and has the focus; front ends draw the editor from them.
// Thread-safety: none; owned by the list's window procedure.

#include <map>
#include <string>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/ui/edit_column.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

class BrowseClass;

namespace eip {
inline constexpr int Default = 1;
inline constexpr int Remain = 4;
inline constexpr int Next = 8;
inline constexpr int RetainColumn = 16;
}  // namespace eip

class RT_UI_API EipManager {
 public:
  virtual ~EipManager() = default;
  int TABACTION = 0;
  int ENTERACTION = 0;
  int FOCUSLOSSACTION = 0;
  int ARROWACTION = 0;
  int DELETEACTION = 0;

  // One editor per edited column, by its queue field (AddEditControl).
  void AddEditControl(EditColumnClass* editor, int queueField);

  // Starts the action the list asked for (request 1 insert, 2 change, 3 delete).
  void Begin(BrowseClass& list, int request);
  bool editing() const { return list_ != nullptr; }
  bool inserting() const { return editing() && insert_; }
  int editRow() const { return row_; }  // 1-based row of the page in edit
  // Queue field of the open editor, 0 when not editing.
  int currentField() const;
  EditColumnClass* currentEditor() const;

  // The user typed into the open editor (it counts as touching the row); false when it refused
  // the text (it stays open and the
  // row cannot be completed until the text is corrected).
  bool Type(const std::string& text);
  // A character typed on the list while editing goes into the open editor: the first one
  // after the editor opened replaces its text, later ones add to it (Backspace removes one).
  // The text is read through the editor when a key leaves the column (Type).
  bool TakeChar(char c);
  const std::string& editText() const { return editText_; }
  // Keys in an edit: Tab, Shift+Tab, Enter, Esc, Up, Down, Backspace, Alt+Down (the editor's
  // lookup). True when handled.
  bool TakeKey(int keyCode);
  // Leaving the row or the list: with FOCUSLOSSACTION Default the row completes (written; text
  // or a write refused keeps it in edit, the user told why), without it the edit is abandoned.
  void TakeFocusLoss();
  // A click on a cell of the row in edit (list column, 1-based): the editor moves to that
  // column once the open one's text is read (refused text keeps it). False when the column has
  // no editor.
  bool TakeColumnClick(int listColumn);
  // Abandons the edit: an inserted row disappears, a changed row shows its record again.
  void Cancel();

  // Called after the current column changed; overrides call this first.
  virtual void ResetColumn();
  int columnResets() const { return resets_; }

 private:
  struct Editor {
    EditColumnClass* editor;
    int queueField;
  };
  void open(int column);
  bool completeRow();
  void end(const std::string& selectPosition);
  bool moveRow(int delta, int column);
  void deleteRow();

  std::vector<Editor> editors_;
  BrowseClass* list_ = nullptr;
  bool insert_ = false;
  int row_ = 0;
  int column_ = 0;
  bool refused_ = false;
  std::string editText_;
  bool typedPending_ = false;  // editText_ holds keys not yet read through the editor
  bool replaceOnType_ = true;
  bool commitTyped();
  // Reads text through the open editor (Type without the user's touch): false when refused.
  bool read(const std::string& text);
  // Whether the user typed, deleted or chose a value in the row's edit: a new row untouched is
  // not written, it goes as Esc would.
  bool touched_ = false;
  void lookup();
  // Shows the edit state (row, column, text) on the list control of the thread's active
  // window, and focuses the list when an edit opens, so a front end can draw the editor.
  void publish();
  bool takeKey(int keyCode);
  BrowseClass* shownOn_ = nullptr;  // the list the edit state was last shown on
  std::string position_;
  std::map<int, rt::Value> edited_;  // queue field -> value typed
  int resets_ = 0;
};

}  // namespace rt::ui
