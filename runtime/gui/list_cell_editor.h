#pragma once
// The editor of a list edited in place: a line edit drawn over the cell the list's edit-in-place
// manager has open (the list control's EditRow, EditColumn and EditText properties). What the
// user types there reaches the list as the keys a script's `key` steps press on it: when Tab,
// Shift+Tab, Enter, Up or Down leaves the editor, Backspaces clear the text the runtime holds,
// the typed characters follow one key each, then the key itself; Esc abandons the edit.
// Thread-safety: GUI thread only, like the WindowView that owns it.

#include <QObject>
#include <functional>
#include <string>

class QLineEdit;
class QTableView;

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
  QLineEdit* editor() const { return edit_; }

  // The key code that types `c` on a list (a letter, with Shift for a capital; a digit; blank;
  // a sign, with Shift where the sign needs it), 0 for a character no key types.
  static int keyOf(char c);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void leave(int keyCode);

  QTableView* list_;
  int feq_;
  std::function<void(Action)> push_;
  QLineEdit* edit_;
  bool typed_ = false;  // the user changed the text since the runtime's was shown
  int shownRow_ = 0, shownColumn_ = 0;
};

}  // namespace rt::gui
