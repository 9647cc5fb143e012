#pragma once
// The editor of a list edited in place, drawn over the cell the list's edit-in-place manager has
// open (the list control's EditRow, EditColumn, EditText, EditChoices and EditLookup properties):
// a line edit, or a drop-down list where the editor offers choices, with a "..." button at the
// cell's right where it has a lookup (a date picker). What the user types or picks there reaches
// the list as the keys a script's `key` steps press on it: when Tab, Shift+Tab, Enter, Up or Down
// leaves the editor (in a drop-down, Up and Down move among its choices), Backspaces clear the
// text the runtime holds, the typed characters follow one key each, then the key itself; Esc
// abandons the edit; the "..." button, Alt+Down or F4 hand the text over the same way and press
// Alt+Down, which opens the lookup. A value with a picture that formats it opens selected (the
// runtime says so by EditReplace), so the first key typed replaces it.
// Thread-safety: GUI thread only, like the WindowView that owns it.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QTableView;
class QToolButton;

namespace rt::ui {
class Window;
}

namespace rt::gui {

class ListCellEditor : public QObject {
  Q_OBJECT
 public:
  using Action = std::function<void(rt::ui::Window&)>;
  // `push` queues an action for the window's accept loop.
  ListCellEditor(QTableView* list, int feq, std::function<void(Action)> push);

  // Shows the editor over the cell in edit, or hides it when no edit is open; the editor takes
  // the keyboard when `focus` is set (the list has the model's focus).
  void show(const rt::ui::Window& w, bool focus);
  bool active() const;
  // The widget the keyboard goes to while the editor is open (the line edit or the drop-down);
  // null while it is hidden.
  QWidget* keyboardTarget() const { return active() ? input() : nullptr; }
  // Hands what the user typed in the open editor to the runtime, with no key after it (the
  // gesture that follows, a click elsewhere, decides what becomes of the row); false when
  // nothing was typed.
  bool handOver();
  QLineEdit* editor() const { return edit_; }
  QComboBox* choices() const { return choices_; }
  QToolButton* lookupButton() const { return lookup_; }

  // The key code that types `c` on a list (a letter, with Shift for a capital; a digit; blank;
  // a sign, with Shift where the sign needs it), 0 for a character no key types.
  static int keyOf(char c);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void leave(int keyCode);
  // Queues the editor's text (when `typed`) and then the key (0: none) for the runtime's editor.
  void push(bool typed, int keyCode);
  void hideAll();
  // The widget the user types or picks in: the drop-down while the editor offers choices.
  QWidget* input() const;
  QString text() const;

  QTableView* list_;
  int feq_;
  std::function<void(Action)> push_;
  QLineEdit* edit_;
  QComboBox* choices_;
  QToolButton* lookup_;
  bool typed_ = false;     // the user changed the text since the runtime's was shown
  bool choosing_ = false;  // the editor offers choices: the drop-down is the input
  int shownRow_ = 0, shownColumn_ = 0;
  QString shownChoices_;  // the drop-down's items as the runtime gave them
};

}  // namespace rt::gui
