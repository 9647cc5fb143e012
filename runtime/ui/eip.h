#pragma once
// EIPMANAGER and its column editors: editing list rows in place. Insert adds a blank row below
// the selected one and opens the first editor on it; Change opens the first editor on the
// selected row; Delete asks for confirmation and deletes the row's record. A row is written to
// the list's file when its edit completes; a refused value keeps its editor open, and a write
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
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

class BrowseClass;

namespace eip {
inline constexpr int Default = 1;
inline constexpr int Remain = 4;
inline constexpr int Next = 8;
inline constexpr int RetainColumn = 16;
// Editor control properties.
inline constexpr int SelectAllProperty = 31752;
inline constexpr int UpperProperty = 31881;
inline constexpr int CapProperty = 31834;
inline constexpr int DropButtonProperty = 31756;   // the editor shows its drop button
inline constexpr int DropOnFocusProperty = 31757;  // its drop list opens with the focus
}  // namespace eip

// The entry column editor. Procedures derive from it to set properties on its control when it
// is created (CreateControl): 31752 selects the whole text when the editor opens (the first key
// typed replaces it), 31881 makes typed letters upper case, 31834 capitalises each word.
class RT_UI_API EditColumnClass {
 public:
  virtual ~EditColumnClass() = default;
  // picture: how typed text reads ("s2", "n9.2", "d1"); empty takes the text as it is.
  void Init(std::string picture = "", bool required = false);
  // Creates the edit control; overrides call this first, then SetProperty.
  virtual void CreateControl();
  void SetProperty(int property, const rt::Value& value) { properties_[property] = value; }
  std::optional<rt::Value> property(int property) const;
  int FEQ() const { return feq_; }
  void setFeq(int feq) { feq_ = feq; }
  int created() const { return created_; }
  // The variable the column edits (the list's field): typed text is read as an entry bound to
  // it reads it (typed_value.h), refused when the variable cannot hold it. The edit-in-place
  // manager sets it from the list's source when the editor opens.
  void setVariable(Binding variable) { variable_ = std::move(variable); }
  // The value typed text gives, or nullopt when the editor refuses it; a refusal gives its reason
  // through Refuse.
  virtual std::optional<rt::Value> Accept(const std::string& typed) const;
  // Accept, with the reason of a refusal kept for refusal().
  std::optional<rt::Value> Read(const std::string& typed);
  // Why the last Read refused: what the user is told (empty: nothing to tell, as when a lookup
  // was left without a choice).
  const std::string& refusal() const { return refusal_; }
  // The text the editor opens with for a value: the value through the picture.
  std::string Show(const rt::Value& v) const;
  // Whether the picture formats the value (a number, a date, a time, a pattern): such a value is
  // typed over, not into.
  bool TypedOver() const;
  // A lookup beside the editor: given the value in edit, the value chosen, or nullopt when the
  // user chose none. The base has none.
  virtual bool HasLookup() const { return false; }
  virtual std::optional<rt::Value> Lookup(const rt::Value& current);

 protected:
  // Refuses typed text, telling the user `why`; returns what Accept returns for it.
  std::optional<rt::Value> Refuse(std::string why) const;

 private:
  std::string picture_;
  Binding variable_;
  bool required_ = false;
  int feq_ = 0;
  int created_ = 0;
  std::map<int, rt::Value> properties_;
  mutable std::string refusal_;  // written by Refuse from the const Accept
};

// A combo bound as editor (a drop-down list of its choices): the typed value must be one of its
// choices (case folded to the stored spelling; with a picture, a value that reads as a choice
// does, "07" for "7") unless free typing is allowed.
class RT_UI_API EditComboClass : public EditColumnClass {
 public:
  void SetChoices(std::vector<std::string> choices, bool allowTyped = false);
  std::optional<rt::Value> Accept(const std::string& typed) const override;
  const std::vector<std::string>& choices() const { return choices_; }

 private:
  std::vector<std::string> choices_;
  bool allowTyped_ = false;
};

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

  // The user typed into the open editor; false when it refused the text (it stays open and the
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
