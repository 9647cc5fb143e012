// WindowView's input bridge: the event filter that turns keys, clicks and the wheel into model
// actions, handing typed text over to the model, clicks on a list's rows and on regions, stepping
// through a sheet's tabs by keyboard, and the input kept while a window's own thread works.

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QWheelEvent>

#include "runtime/gui/control_widgets.h"
#include "runtime/gui/list_cell_editor.h"
#include "runtime/gui/qt_keys.h"
#include "runtime/gui/window_view.h"
#include "runtime/gui/window_view_focus.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/tag_marks.h"

namespace rt::gui {

using rt::ui::ControlType;
using rt::ui::Window;
namespace prop = rt::ui::prop;
namespace key = rt::ui::key;

namespace {
bool isInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}
}  // namespace

QString WindowView::widgetText(int feq) const {
  QWidget* widget = widgetOf(feq);
  if (auto* e = qobject_cast<QLineEdit*>(widget)) return e->text();
  if (auto* spin = qobject_cast<SpinWidget*>(widget)) return spin->edit()->text();
  if (auto* t = qobject_cast<QPlainTextEdit*>(widget)) return t->toPlainText();
  if (auto* cb = qobject_cast<QComboBox*>(widget)) return cb->currentText();
  return {};
}

void WindowView::handOverTyped() {
  const std::set<int> typed = typed_;
  for (int feq : typed) takeTyped(feq, false);
  for (auto& [feq, editor] : cellEditors_) editor->handOver();
}

bool WindowView::takeTyped(int feq, bool thenTab) {
  if (!typed_.erase(feq)) return false;
  const std::string text = widgetText(feq).toStdString();
  if (thenTab) {
    push([feq, text](Window& w) { w.userType(feq, text); });
  } else {
    // The text reaches the control as typed (upper-cased where the control asks for it); the
    // key that follows decides what happens to it.
    push([feq, text](Window& w) {
      focusOn(w, feq);
      auto* c = w.control(feq);
      if (!c || w.focus() != feq || c->readOnly()) return;
      std::string t = text;
      if (c->def().flags.upper || w.property(feq, prop::Upper).isTrue())
        for (auto& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      c->setContents(t);
      c->setDirty(true);
    });
  }
  return true;
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
  // While the window's own thread works, the model is not ours to read and input waits.
  if (!interactive()) {
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::WhatsThis)
      return true;  // reads the model
    if (!isInput(event->type())) return false;
    if (threaded_) deferred_.push_back({watched, std::unique_ptr<QEvent>(event->clone()), nullptr});
    return true;
  }
  const int feq = feqOf(watched);
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      (watched == client_ || clicksAside(feq))) {
    // A click on the window beside its controls, or on one that takes no click (a prompt, a
    // frame, a picture), leaves the control with the focus as the focus moving away would: what
    // was typed into it (or into a list's row in edit) is taken or refused, and it keeps the
    // focus. The click goes no further, so it is one gesture.
    handOverTyped();
    push([](Window& w) { w.userClickAside(); });
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && focusAfterRelease_) {
    focusAfterRelease_ = false;
    QMetaObject::invokeMethod(
        this, [this] { showFocus(); }, Qt::QueuedConnection);
  }
  if (event->type() == QEvent::FocusIn && feq) {
    showStatus(feq);
    // A prompt's access key gives its control the focus: the model's focus follows, as after a
    // click, so that the next refresh does not take it back.
    if (!refreshing_ && static_cast<QFocusEvent*>(event)->reason() == Qt::ShortcutFocusReason &&
        window_.focus() != feq && window_.canFocus(feq))
      push([feq](Window& w) { focusOn(w, feq); });
    return false;
  }
  if (event->type() == QEvent::FocusOut && feq && !refreshing_) {
    auto reason = static_cast<QFocusEvent*>(event)->reason();
    // The keyboard already belongs to the control it goes to: the text is handed over, and the
    // gesture that took the keyboard (a click on that control) moves the model's focus, which
    // checks the text once. A cancel button's click gives up the text rather than having it
    // checked.
    const int to = feqOf(QApplication::focusWidget());
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !cancels(to))
      takeTyped(feq, false);
    return false;
  }
  if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
      feq) {
    auto* me = static_cast<QMouseEvent*>(event);
    rt::ui::Control* c = window_.control(feq);
    if (c && c->type() == ControlType::Region && me->button() == Qt::LeftButton) {
      clickRegion(feq, static_cast<QWidget*>(watched), me->position().toPoint());
      return true;
    }
    if (c && c->type() == ControlType::List && watched != widgetOf(feq) &&
        clickListRow(feq, *me, event->type() == QEvent::MouseButtonDblClick))
      return true;
    // A click on a control the user types into or picks from gives it the window's focus, as a
    // script's focus change does, so that what is typed next belongs to it. (Buttons, check
    // boxes, radios and tabs take the focus through the action their click performs.)
    if (c && me->button() == Qt::LeftButton && takesClickFocus(c->type()) && window_.canFocus(feq))
      push([feq](Window& w) { focusOn(w, feq); });
    return false;
  }
  if (event->type() == QEvent::Wheel && feq) {
    // A list that pages through its file itself (it listens for Up and Down) scrolls by them,
    // and takes the keyboard: the control with the focus is left first.
    rt::ui::Control* c = window_.control(feq);
    if (!c || c->type() != ControlType::List || !window_.isAlerted(feq, key::Down)) return false;
    const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
    if (notches != 0)
      actAfterLeaving(feq, keys(notches > 0 ? key::Up : key::Down, std::abs(notches)));
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int code = runtimeKeyCode(*static_cast<QKeyEvent*>(event));
  if (code == 0) return false;
  const int target = feq ? feq : window_.focus();
  rt::ui::Control* c = window_.control(target);
  const ControlType type = c ? c->type() : ControlType::Region;
  auto keyAction = [target](Window& w, int k) {
    if (target) focusOn(w, target);
    w.userKey(k);
  };
  // Return in a text of several lines starts a new line where the cursor is, whoever else
  // listens for the key (the tab-stop navigator would have it break the line at the end).
  if (type == ControlType::Text && (code == key::Enter || code == key::ShiftEnter) &&
      !window_.property(target, prop::SingleLine).isTrue())
    return false;
  if (target && window_.isAlerted(target, code)) {
    takeTyped(target, false);
    push([keyAction, code](Window& w) { keyAction(w, code); });
    return true;
  }
  if (const int step = tabStep(code)) {
    // Ctrl+Tab and Ctrl+PgDn go to the next tab of the sheet the focus is on, Ctrl+Shift+Tab and
    // Ctrl+PgUp to the one before, round the end, as in any tabbed dialog.
    const int sheet = sheetOf(target);
    const int to = sheet ? neighbourTab(sheet, step) : 0;
    if (to == 0) return false;
    handOverTyped();
    push([sheet, to](Window& w) { w.userChoose(sheet, to); });
    return true;
  }
  switch (code) {
    case key::Tab:
      if (!takeTyped(target, true)) push([keyAction](Window& w) { keyAction(w, key::Tab); });
      return true;
    case key::ShiftTab:
    case key::Esc:
      takeTyped(target, false);
      push([keyAction, code](Window& w) { keyAction(w, code); });
      return true;
    case key::Enter:
      if (type == ControlType::Text) return false;
      takeTyped(target, false);
      push([keyAction](Window& w) { keyAction(w, key::Enter); });
      return true;
    case key::Up:
    case key::Down:
      if (type == ControlType::List || type == ControlType::DropList || type == ControlType::Spin ||
          type == ControlType::Radio) {
        if (type == ControlType::Spin) takeTyped(target, false);
        push([keyAction, code](Window& w) { keyAction(w, code); });
        return true;
      }
      return false;
    default:
      return false;
  }
}

void WindowView::actAfterLeaving(int feq, Action step) {
  handOverTyped();
  push([feq, step = std::move(step)](Window& w) {
    w.userAct(feq, [win = &w, step] { step(*win); });
  });
}

WindowView::Action WindowView::keys(int keyCode, int times) {
  return [keyCode, times](Window& w) {
    for (int i = 0; i < times; ++i) w.userKey(keyCode);
  };
}

bool WindowView::clickListRow(int feq, const QMouseEvent& me, bool doubleClick) {
  auto* view = qobject_cast<QTableView*>(widgetOf(feq));
  if (!view || !window_.canFocus(feq)) return false;
  const QModelIndex at = view->indexAt(me.position().toPoint());
  const int row = at.isValid() ? at.row() + 1 : 0;
  // The view's own current row follows at once, quietly: the model chooses the row through the
  // action, and a view without a current row would make its first row current as it takes the
  // focus.
  auto showRow = [&] {
    if (!row || view->currentIndex().row() == at.row()) return;
    const bool was = refreshing_;
    refreshing_ = true;
    view->setCurrentIndex(at.siblingAtColumn(0));
    refreshing_ = was;
  };
  if (me.button() == Qt::RightButton) {
    // The right button chooses the row under it and is the list's right click, which opens the
    // list's popup menu: the script's `row` and `key MouseRight`.
    if (doubleClick) return true;
    showRow();
    handOverTyped();
    push([feq, row](Window& w) {
      w.userAct(feq, [win = &w, feq, row] {
        if (row && win->control(feq)->choice() != row) win->userChoose(feq, row);
        win->userKey(key::MouseRight);
      });
    });
    return true;
  }
  // While a row is in edit, a left click on another cell of that row moves the editor there, and
  // one below the rows leaves the row; a click on another row chooses it, which leaves the row.
  const int editRow = static_cast<int>(window_.property(feq, prop::EditRow).toInt());
  if (editRow > 0 && me.button() == Qt::LeftButton && (row == editRow || row == 0)) {
    handOverTyped();
    const int column = at.isValid() ? at.column() + 1 : 0;
    push([feq, row, column](Window& w) {
      w.userAct(feq, [win = &w, feq, row, column] {
        if (row)
          win->userClickCell(feq, row, column);
        else
          win->userClickAside();
      });
    });
    return true;
  }
  // A left click on a row's tick box in a tagged list tags or untags that row: the script's
  // `row` and `key Space`. Where choosing a row already tags it, choosing another row is all.
  const int marks = static_cast<int>(window_.property(feq, rt::ui::kTagMarkColumnProperty).toInt());
  if (me.button() != Qt::LeftButton || !row || marks != at.column() + 1) return false;
  const bool tagsOnChoice = window_.property(feq, rt::ui::kTagOnChoiceProperty).isTrue();
  showRow();
  handOverTyped();
  // One gesture: the control with the focus is left first (a value typed there taken and judged),
  // then the row is ticked; a refusal gives the tick up.
  push([feq, row, tagsOnChoice](Window& w) {
    w.userAct(feq, [win = &w, feq, row, tagsOnChoice] {
      if (win->control(feq)->choice() != row) {
        win->userChoose(feq, row);
        if (tagsOnChoice) return;
      }
      win->userKey(key::Space);
    });
  });
  return true;
}

int WindowView::tabStep(int code) {
  switch (code) {
    case key::Ctrl + key::Tab:
    case key::Ctrl + key::PgDn:
      return 1;
    case key::Ctrl + key::Shift + key::Tab:
    case key::Ctrl + key::PgUp:
      return -1;
    default:
      return 0;
  }
}

int WindowView::sheetOf(int feq) const {
  // The sheet that holds the control (through its tab), else the window's first shown sheet.
  for (rt::ui::Control* c = window_.control(feq); c; c = window_.control(c->def().parent)) {
    if (c->type() == ControlType::Sheet) return c->feq();
    if (c->def().parent == 0 || c->def().parent == c->feq()) break;
  }
  for (rt::ui::Control* c : window_.controls())
    if (c->type() == ControlType::Sheet && window_.isVisible(c->feq()) &&
        window_.isEnabled(c->feq()))
      return c->feq();
  return 0;
}

int WindowView::neighbourTab(int sheet, int step) const {
  const auto pages = tabsOf(window_, sheet);
  const int n = static_cast<int>(pages.size());
  const rt::ui::Control* s = window_.control(sheet);
  const int from = std::clamp(s ? s->choice() : 1, 1, std::max(1, n)) - 1;
  for (int i = 1; i < n; ++i) {
    const int at = ((from + step * i) % n + n) % n;
    if (!pages[static_cast<size_t>(at)]->hidden() && !pages[static_cast<size_t>(at)]->disabled())
      return at + 1;
  }
  return 0;
}

bool WindowView::clicksAside(int feq) const {
  const rt::ui::Control* c = window_.control(feq);
  if (!c) return false;
  switch (c->type()) {
    case ControlType::String:
    case ControlType::Prompt:
    case ControlType::Image:
    case ControlType::Line:
    case ControlType::Box:
    case ControlType::Group:
    case ControlType::Option:
    case ControlType::Panel:
    case ControlType::Progress:
    case ControlType::Sheet:  // its page beside the controls on it, not a tab (the tab bar's)
      return true;
    default:
      return false;
  }
}

void WindowView::replayDeferredInput() {
  std::deque<Deferred> kept = std::move(deferred_);
  deferred_.clear();
  for (Deferred& d : kept) {
    if (!interactive()) {  // an earlier one handed the turn over already: keep the rest
      deferred_.push_back(std::move(d));
      continue;
    }
    if (d.action)
      push(std::move(d.action));
    else if (d.target)
      QCoreApplication::sendEvent(d.target, d.event.get());
    endGesture();  // each input kept was a gesture of its own
  }
}

void WindowView::clickRegion(int feq, QWidget* region, QPoint at) {
  // The position in the window's dialog units, as a window procedure reads MouseX and MouseY.
  const QPoint inWindow = region->mapTo(client_, at);
  const int x = units_.toDuX(inWindow.x()), y = units_.toDuY(inWindow.y());
  push([feq, x, y](Window& w) {
    w.setProperty(feq, "MouseX", x);
    w.setProperty(feq, "MouseY", y);
    w.post(rt::ui::event::Accepted, feq, key::MouseLeft);
  });
}

}  // namespace rt::gui
