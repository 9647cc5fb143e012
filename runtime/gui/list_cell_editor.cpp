/*
 * Draws an editor over the list cell the runtime has open and turns what the user does in it into
 * key actions queued for the runtime window. show reads the window's Edit* properties on every
 * call and chooses a line edit or a drop-down, with a lookup button when the runtime asks for one.
 * typed_ records whether the user changed the text since the runtime's text was shown, so a
 * refresh of the same cell leaves typed text alone. Leaving keys, the lookup button and a real
 * focus loss all go through push, which queues a lambda that replays the text as keys on the
 * runtime's own editor.
 */
#include "runtime/gui/list_cell_editor.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>

#include "runtime/gui/qt_keys.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"

namespace rt::gui {

namespace key = rt::ui::key;
namespace prop = rt::ui::prop;

namespace {
constexpr int kLookupKey = key::Alt + key::Down;
constexpr int kF4 = key::F1 + 3;
}  // namespace

// All three widgets are children of the viewport, so their geometry uses the same coordinates as
// visualRect.
ListCellEditor::ListCellEditor(QTableView* list, int feq, std::function<void(Action)> push)
    : QObject(list),
      list_(list),
      feq_(feq),
      push_(std::move(push)),
      edit_(new QLineEdit(list->viewport())),
      choices_(new QComboBox(list->viewport())),
      lookup_(new QToolButton(list->viewport())) {
  edit_->hide();
  edit_->setFrame(false);
  // Only what keys on the list can type: the printable ASCII characters. Anything else would
  // be lost on the way to the list, so the editor refuses it as it is typed.
  edit_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ -~]*")), edit_));
  // The filter lets eventFilter see this widget's keys and focus loss before the widget itself
  // does.
  edit_->installEventFilter(this);
  // textEdited and activated fire only on user changes, not on setText or setCurrentIndex, so
  // typed_ never marks the runtime's own text.
  connect(edit_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
  choices_->hide();
  choices_->setEditable(false);
  choices_->installEventFilter(this);
  connect(choices_, &QComboBox::activated, this, [this] { typed_ = true; });
  // The lookup button leaves the keyboard in the editor it belongs to.
  lookup_->hide();
  lookup_->setText(QStringLiteral("..."));
  // Without focus the button never takes the keyboard from the editor, so a click on it raises no
  // FocusOut and hands nothing over twice.
  lookup_->setFocusPolicy(Qt::NoFocus);
  connect(lookup_, &QToolButton::clicked, this, [this] { leave(kLookupKey); });
}

int ListCellEditor::keyOf(char c) {
  return key::ofChar(c);
}

bool ListCellEditor::active() const {
  return !edit_->isHidden() || !choices_->isHidden();
}

QWidget* ListCellEditor::input() const {
  return choosing_ ? static_cast<QWidget*>(choices_) : edit_;
}

QString ListCellEditor::text() const {
  return choosing_ ? choices_->currentText() : edit_->text();
}

void ListCellEditor::hideAll() {
  // Focus is read before hiding, because hiding the focused widget moves focus away; it is then
  // handed back to the list rather than left wherever Qt puts it.
  const bool had = edit_->hasFocus() || choices_->hasFocus();
  edit_->hide();
  choices_->hide();
  lookup_->hide();
  typed_ = false;
  choosing_ = false;
  // Row and column 0 never match a real cell, so the next show counts as moved and loads the
  // runtime's text.
  shownRow_ = shownColumn_ = 0;
  if (had) list_->setFocus(Qt::OtherFocusReason);
}

void ListCellEditor::show(const rt::ui::Window& w, bool focus) {
  const int row = static_cast<int>(w.property(feq_, prop::EditRow).toInt());
  const int column = static_cast<int>(w.property(feq_, prop::EditColumn).toInt());
  QAbstractItemModel* m = list_->model();
  // EditRow and EditColumn are 1-based; 0 or a value past the model, such as row 3 of a two-row
  // list, means no edit is open.
  if (row < 1 || column < 1 || row > m->rowCount() || column > m->columnCount()) {
    hideAll();
    return;
  }
  const QModelIndex at = m->index(row - 1, column - 1);
  // Scrolling first makes visualRect return the cell where it is now visible.
  list_->scrollTo(at);
  const QRect cell = list_->visualRect(at);
  const bool moved = row != shownRow_ || column != shownColumn_;
  const QString runtimeText = QString::fromStdString(w.property(feq_, prop::EditText).toString());
  const QString items = QString::fromStdString(w.property(feq_, prop::EditChoices).toString());
  choosing_ = !items.isEmpty();
  if (choosing_) {
    edit_->hide();
    lookup_->hide();
    // The drop-down is rebuilt only when the '|'-separated item string changes, so a refresh does
    // not reset its list.
    if (items != shownChoices_) {
      choices_->clear();
      choices_->addItems(items.split(QLatin1Char('|')));
      shownChoices_ = items;
    }
    choices_->setGeometry(cell);
    // The runtime's value is reloaded on a new cell, or whenever nothing was typed; findText gives
    // -1 for an unknown value, which leaves no item chosen.
    if (moved || !typed_) {
      choices_->setCurrentIndex(choices_->findText(runtimeText));
      typed_ = false;
    }
  } else {
    choices_->hide();
    QRect box = cell;
    // The button is a square as tall as the cell, at its right end; for a cell from x 0 to 99 and
    // 20 high, the edit ends at 79 and the button covers 80 to 99.
    if (w.property(feq_, prop::EditLookup).isTrue()) {
      const int side = cell.height();
      box.setRight(cell.right() - side);
      lookup_->setGeometry(cell.right() - side + 1, cell.top(), side, side);
      lookup_->show();
      lookup_->raise();
    } else {
      lookup_->hide();
    }
    edit_->setGeometry(box);
    if (moved || !typed_) {
      edit_->setText(runtimeText);
      typed_ = false;
      // An editor whose first key replaces its text opens with the text selected.
      if (w.property(feq_, prop::EditReplace).isTrue())
        edit_->selectAll();
      else
        edit_->end(false);
    }
  }
  shownRow_ = row;
  shownColumn_ = column;
  QWidget* in = input();
  in->show();
  in->raise();
  // Focus is set only when asked for and not held already, so repeated shows raise no extra focus
  // events.
  if (focus && !in->hasFocus()) in->setFocus(Qt::OtherFocusReason);
}

void ListCellEditor::push(bool typed, int keyCode) {
  // The text is copied now, because the widgets may change or hide before the queued action runs.
  const std::string text = this->text().toStdString();
  typed_ = false;
  const int feq = feq_;
  push_([feq, typed, text, keyCode](rt::ui::Window& w) {
    // The list is selected first if the window's focus moved elsewhere; if it still lacks focus,
    // the keys are dropped rather than typed into another control.
    if (w.focus() != feq) w.select(feq);
    if (w.focus() != feq) return;
    if (typed) {
      // The runtime's editor holds its own text: clear it, then type the editor's text.
      const std::size_t held = w.property(feq, prop::EditText).toString().size();
      for (std::size_t i = 0; i < held; ++i) w.userKey(key::Backspace);
      for (char c : text)
        if (int k = keyOf(c)) w.userKey(k);
    }
    if (keyCode) w.userKey(keyCode);
  });
}

void ListCellEditor::leave(int keyCode) {
  // Esc never sends the typed text, so the runtime's editor abandons it.
  push(typed_ && keyCode != key::Esc, keyCode);
}

bool ListCellEditor::handOver() {
  // Nothing is queued when nothing was typed; the gesture that follows acts alone.
  if (!active() || !typed_) return false;
  push(true, 0);
  return true;
}

bool ListCellEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ && watched != choices_) return false;
  if (event->type() == QEvent::FocusOut) {
    // The keyboard goes elsewhere (a click on another row, control or the window): the runtime
    // gets what was typed, and leaving the list decides about the row.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Losing focus to another window or to a popup, such as the drop-down's own list, is not
    // leaving the cell.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) handOver();
    // The widget still gets its FocusOut.
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int code = runtimeKeyCode(*static_cast<QKeyEvent*>(event));
  switch (code) {
    case key::Up:
    case key::Down:
      // In the line edit, Up and Down leave the cell and are passed on as keys.
      if (watched == choices_) return false;  // the drop-down moves among its choices
      leave(code);
      return true;
    case key::Tab:
    case key::ShiftTab:
    case key::Enter:
    case key::Esc:
      leave(code);
      return true;
    case kLookupKey:
    case kF4:
      if (watched == choices_) return false;  // the drop-down opens its list
      // Without a lookup, Alt+Down and F4 go to the line edit as usual.
      if (lookup_->isHidden()) return false;
      leave(kLookupKey);
      return true;
    default:
      return false;
  }
}

}  // namespace rt::gui
