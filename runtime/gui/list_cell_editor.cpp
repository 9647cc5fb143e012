#include "runtime/gui/list_cell_editor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

#include "runtime/gui/qt_keys.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"

namespace rt::gui {

namespace key = rt::ui::key;
namespace prop = rt::ui::prop;

ListCellEditor::ListCellEditor(QTableView* list, int feq, std::function<void(Action)> push)
    : QObject(list),
      list_(list),
      feq_(feq),
      push_(std::move(push)),
      edit_(new QLineEdit(list->viewport())) {
  edit_->hide();
  edit_->setFrame(false);
  // Only what keys on the list can type: the printable ASCII characters. Anything else would
  // be lost on the way to the list, so the editor refuses it as it is typed.
  edit_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ -~]*")), edit_));
  edit_->installEventFilter(this);
  connect(edit_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

int ListCellEditor::keyOf(char c) {
  return key::ofChar(c);
}

bool ListCellEditor::active() const {
  return !edit_->isHidden();
}

void ListCellEditor::show(const rt::ui::Window& w, bool focus) {
  const int row = static_cast<int>(w.property(feq_, prop::EditRow).toInt());
  const int column = static_cast<int>(w.property(feq_, prop::EditColumn).toInt());
  QAbstractItemModel* m = list_->model();
  if (row < 1 || column < 1 || row > m->rowCount() || column > m->columnCount()) {
    const bool had = edit_->hasFocus();
    edit_->hide();
    typed_ = false;
    shownRow_ = shownColumn_ = 0;
    if (had) list_->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QModelIndex at = m->index(row - 1, column - 1);
  list_->scrollTo(at);
  edit_->setGeometry(list_->visualRect(at));
  const bool moved = row != shownRow_ || column != shownColumn_;
  if (moved || !typed_) {
    edit_->setText(QString::fromStdString(w.property(feq_, prop::EditText).toString()));
    typed_ = false;
    // An editor whose first key replaces its text opens with the text selected.
    if (w.property(feq_, prop::EditReplace).isTrue())
      edit_->selectAll();
    else
      edit_->end(false);
  }
  shownRow_ = row;
  shownColumn_ = column;
  edit_->show();
  edit_->raise();
  if (focus && !edit_->hasFocus()) edit_->setFocus(Qt::OtherFocusReason);
}

void ListCellEditor::leave(int keyCode) {
  const bool typed = typed_ && keyCode != key::Esc;
  const std::string text = edit_->text().toStdString();
  typed_ = false;
  const int feq = feq_;
  push_([feq, typed, text, keyCode](rt::ui::Window& w) {
    if (w.focus() != feq) w.select(feq);
    if (typed) {
      // The runtime's editor holds its own text: clear it, then type the editor's text.
      const std::size_t held = w.property(feq, prop::EditText).toString().size();
      for (std::size_t i = 0; i < held; ++i) w.userKey(key::Backspace);
      for (char c : text)
        if (int k = keyOf(c)) w.userKey(k);
    }
    w.userKey(keyCode);
  });
}

bool ListCellEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
  const int code = runtimeKeyCode(*static_cast<QKeyEvent*>(event));
  switch (code) {
    case key::Tab:
    case key::ShiftTab:
    case key::Enter:
    case key::Esc:
    case key::Up:
    case key::Down:
      leave(code);
      return true;
    default:
      return false;
  }
}

}  // namespace rt::gui
