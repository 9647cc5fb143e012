// WindowView: building one widget per control and wiring each to the Window::user...() call
// it stands for, the action queue the input source takes from, and showing the model's state
// (refresh, the focus, the status line). What the user types and clicks is handed to the model
// in window_view_input.cpp; where the window and its controls go in window_view_placement.cpp.

#include "runtime/gui/window_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include "runtime/gui/control_widgets.h"
#include "runtime/gui/list_cell_editor.h"
#include "runtime/gui/list_view.h"
#include "runtime/gui/shared_access_keys.h"
#include "runtime/gui/window_view_focus.h"
#include "runtime/ui/keys.h"

namespace rt::gui {

using rt::ui::ControlType;
using rt::ui::Window;
namespace prop = rt::ui::prop;
namespace key = rt::ui::key;

namespace {

// Mouse-down zones of a list (prop::MouseDownZone): its header.
constexpr int kHeaderZone = 2;

}  // namespace

WindowView::WindowView(Window& window, QWidget* parent)
    : QWidget(parent), window_(window), units_(qtFont(window.def().font)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  build();
  window_.addObserver(this);
  refresh();
}

WindowView::~WindowView() {
  window_.removeObserver(this);
}

void WindowView::build() {
  const auto& def = window_.def();
  setFont(qtFont(def.font));
  if (QColor c = qtColour(def.font.colour); c.isValid()) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
  }
  client_ = new QWidget(this);
  client_->setFont(font());
  client_->installEventFilter(this);
  bool anyStatus = false;
  QRect bounds;
  for (rt::ui::Control* c : window_.controls()) {
    QWidget* widget = createControlWidget(window_, *c, units_, client_);
    if (!widget) continue;
    const auto& d = c->def();
    QRect r = units_.rect(d.x, d.y, d.w, d.h);
    if (d.w <= 0 || d.h <= 0) {
      QSize s = defaultControlSize(*c, widget, units_);
      if (d.w <= 0) r.setWidth(s.width());
      if (d.h <= 0) r.setHeight(s.height());
    }
    widget->setGeometry(r);
    measureRows(*c, widget);
    placedDu_[c->feq()] = {d.x, d.y, d.w, d.h};
    bounds |= r;
    widgets_[c->feq()] = widget;
    feqs_[widget] = c->feq();
    if (!rt::ui::isFocusableType(c->type())) widget->setFocusPolicy(Qt::NoFocus);
    widget->installEventFilter(this);
    anyStatus = anyStatus || !d.msg.empty();
    wire(*c, widget);
  }
  // A prompt's access key takes the focus to the control after it.
  for (rt::ui::Control* c : window_.controls()) {
    if (c->type() != ControlType::Prompt || c->def().text.find('&') == std::string::npos) continue;
    bool after = false;
    for (rt::ui::Control* n : window_.controls()) {
      if (n == c) {
        after = true;
      } else if (after && rt::ui::isFocusableType(n->type()) && widgetOf(n->feq())) {
        static_cast<QLabel*>(widgetOf(c->feq()))->setBuddy(widgetOf(n->feq()));
        break;
      }
    }
  }
  // An access key two shown controls share presses the button among them.
  (new SharedAccessKeys(client_))->watchControls();
  QSize size(def.w > 0 ? units_.x(def.w) : bounds.right() + units_.x(4),
             def.h > 0 ? units_.y(def.h) : bounds.bottom() + units_.y(4));
  clientSize_ = size;
  // Controls keep their places; a resizable window only grows around them.
  if (def.resizable)
    client_->setMinimumSize(size);
  else
    client_->setFixedSize(size);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(client_);
  if (anyStatus) {
    status_ = new QLabel(this);
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setFrameShadow(QFrame::Sunken);
    status_->setMinimumHeight(units_.y(10));
    layout->addWidget(status_);
  }
  if (!def.resizable) layout->setSizeConstraint(QLayout::SetFixedSize);
  setWindowFlag(Qt::WindowCloseButtonHint, def.closeBox);
  if (def.modal) setWindowModality(Qt::ApplicationModal);
}

void WindowView::wire(rt::ui::Control& c, QWidget* widget) {
  const int feq = c.feq();
  switch (c.type()) {
    // A button's access key (Alt+letter) clicks it without taking the focus from the entry
    // being typed in; what was typed is accepted first, as when a click takes the focus.
    // The window's cancel button takes nothing typed: what was typed is given up with it.
    case ControlType::Button:
      connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this, [this, feq] {
        if (cancels(feq))
          typed_.clear();
        else
          handOverTyped();
        push([feq](Window& w) { w.userPress(feq); });
      });
      break;
    case ControlType::Check:
      connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, this, [this, feq](bool on) {
        handOverTyped();
        push([feq, on](Window& w) { w.userCheck(feq, on); });
      });
      break;
    case ControlType::Radio:
      connect(static_cast<QRadioButton*>(widget), &QRadioButton::clicked, this, [this, feq] {
        handOverTyped();
        push([feq](Window& w) { w.userChoose(feq, 0); });
      });
      break;
    case ControlType::Entry: {
      auto* e = static_cast<QLineEdit*>(widget);
      const bool upper = c.def().flags.upper;
      connect(e, &QLineEdit::textEdited, this, [this, feq, e, upper](const QString& text) {
        typed_.insert(feq);
        if (upper && text != text.toUpper()) {  // upper-case entries show capitals as typed
          const int at = e->cursorPosition();
          e->setText(text.toUpper());
          e->setCursorPosition(at);
        }
      });
      break;
    }
    case ControlType::Spin: {
      auto* spin = static_cast<SpinWidget*>(widget);
      feqs_[spin->edit()] = feq;
      spin->edit()->installEventFilter(this);
      connect(spin->edit(), &QLineEdit::textEdited, this, [this, feq] { typed_.insert(feq); });
      connect(spin, &SpinWidget::stepped, this, [this, feq](int steps) {
        if (steps != 0)
          actAfterLeaving(feq, keys(steps > 0 ? key::Up : key::Down, std::abs(steps)));
      });
      break;
    }
    case ControlType::Text:
      connect(static_cast<QPlainTextEdit*>(widget), &QPlainTextEdit::textChanged, this,
              [this, feq] {
                if (!refreshing_) typed_.insert(feq);
              });
      break;
    case ControlType::Combo:
    case ControlType::DropList: {
      auto* cb = static_cast<QComboBox*>(widget);
      connect(cb, &QComboBox::activated, this, [this, feq](int index) {
        typed_.erase(feq);
        push([feq, index](Window& w) { w.userChoose(feq, index + 1); });
      });
      if (QLineEdit* e = cb->lineEdit()) {
        feqs_[e] = feq;
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, feq] { typed_.insert(feq); });
      }
      break;
    }
    case ControlType::List: {
      auto* v = static_cast<QTableView*>(widget);
      feqs_[v->viewport()] = feq;
      v->viewport()->installEventFilter(this);  // the wheel reaches the viewport
      cellEditors_[feq] = new ListCellEditor(v, feq, [this](Action a) { push(std::move(a)); });
      if (auto* lv = qobject_cast<ListView*>(v)) {
        connect(lv, &ListView::pageKey, this,
                [this, feq](int k) { actAfterLeaving(feq, keys(k)); });
      }
      connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
              [this, feq](const QModelIndex& now) {
                if (refreshing_ || !now.isValid()) return;
                const int row = now.row() + 1;
                push([feq, row](Window& w) {
                  if (auto* list = w.control(feq); list && list->choice() != row)
                    w.userChoose(feq, row);
                });
              });
      // A double-click on a row is the list's double-click, as a script gives it: in the data
      // area (the zone the double-click itself reports) and in the column clicked, so a column
      // sizer listening for it sizes that column; elsewhere the list opens the row.
      connect(v, &QAbstractItemView::doubleClicked, this, [this, feq](const QModelIndex& at) {
        if (!at.isValid()) return;
        const int row = at.row() + 1, column = at.column() + 1;
        push([feq, row, column](Window& w) {
          w.setProperty(feq, prop::MouseDownField, column);
          w.userDoubleClick(feq, row);
        });
      });
      // A double-click on a column's divider lands in the header zone (2), on that column; a
      // procedure listening for the double-click key hears it there. Qt itself fits the column
      // to its cells, and the width it gives is written back to the model (below).
      connect(v->horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
              [this, feq](int section) {
                if (!window_.isAlerted(feq, key::MouseLeft2)) return;
                actAfterLeaving(feq, [feq, section](Window& w) {
                  w.setProperty(feq, prop::MouseDownZone, kHeaderZone);
                  w.setProperty(feq, prop::MouseDownField, section + 1);
                  w.userKey(key::MouseLeft2);
                });
              });
      connect(v->horizontalHeader(), &QHeaderView::sectionResized, this,
              [this, feq, v](int section, int, int size) {
                // A column the user widened keeps its width through later refreshes.
                if (!refreshing_ && interactive())
                  window_.setProperty(feq, prop::ColumnWidth, units_.toDuX(size), section + 1);
                if (!refreshing_ && (QApplication::mouseButtons() & Qt::LeftButton))
                  if (auto* lv = qobject_cast<ListView*>(v)) lv->markUserSized(section);
              });
      break;
    }
    case ControlType::Sheet: {
      // A tab clicked, or chosen by its access key, moves the tab bar's current tab: that is the
      // sheet's choice, as a script's `tab` step makes it, one for each gesture. What was typed
      // is handed over first, and the model takes or refuses it before the tab changes (a
      // refusal puts the tab bar back where the model keeps it).
      auto* tabs = static_cast<SheetWidget*>(widget)->tabBar();
      connect(tabs, &QTabBar::currentChanged, this, [this, feq](int index) {
        if (refreshing_ || index < 0) return;
        handOverTyped();
        push([feq, index](Window& w) {
          if (w.choice(feq) != index + 1) w.userChoose(feq, index + 1);
        });
      });
      break;
    }
    default:
      break;
  }
}

bool WindowView::cancels(int feq) const {
  return feq != 0 && window_.property(feq, prop::Cancels).isTrue();
}

QWidget* WindowView::widgetOf(int feq) const {
  auto it = widgets_.find(feq);
  return it == widgets_.end() ? nullptr : it->second;
}

int WindowView::feqOf(QObject* o) const {
  for (; o; o = o->parent()) {
    auto it = feqs_.find(o);
    if (it != feqs_.end()) return it->second;
    if (o == this) break;
  }
  return 0;
}

void WindowView::push(Action a) {
  if (!interactive()) {
    if (threaded_) deferred_.push_back({nullptr, nullptr, std::move(a)});
    return;
  }
  // What one input event of the user makes (the text handed over as the entry loses the
  // keyboard, the list's focus, its row) is one gesture: once the window refused the leaving of
  // a control in it, the rest is given up, so the user is told once and one lookup opens.
  if (!gesture_) {
    gesture_ = std::make_shared<Gesture>();
    QMetaObject::invokeMethod(
        this, [this] { endGesture(); }, Qt::QueuedConnection);
  }
  actions_.push_back([g = gesture_, a = std::move(a)](Window& w) {
    if (g->refusedBefore < 0)
      g->refusedBefore = w.leavingsRefused();
    else if (w.leavingsRefused() != g->refusedBefore)
      return;
    a(w);
  });
  emit actionQueued();
}

void WindowView::endGesture() {
  gesture_.reset();
}

WindowView::Action WindowView::takeAction() {
  Action a = std::move(actions_.front());
  actions_.pop_front();
  return a;
}

void WindowView::setInteractive(bool on) {
  interactive_ = on;
  if (threaded_ && updatesEnabled() != on) setUpdatesEnabled(on);
}

void WindowView::closeEvent(QCloseEvent* event) {
  // The window procedure decides whether the window closes: the close box only asks, after the
  // text typed into an entry or a row in edit was handed over, to be taken or refused before the
  // window's closing work runs.
  event->ignore();
  handOverTyped();
  push([](Window& w) { w.userClose(); });
}

void WindowView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Active again (a message box closed, say, that took the mouse button's release): the keyboard
  // goes where the model's focus is, whatever widget Qt gave it back to.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!interactive() || window_.isClosed()) return;
        focusAfterRelease_ = false;
        showFocus();
      },
      Qt::QueuedConnection);
}

void WindowView::windowChanged(const Window&, int) {
  if (threaded_ || refreshQueued_) return;  // a threaded window is refreshed when it waits
  refreshQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        refreshQueued_ = false;
        refresh();
      },
      Qt::QueuedConnection);
}

void WindowView::showStatus(int feq) {
  if (!status_) return;
  std::string msg = window_.property(feq, prop::Msg).toString();
  if (msg.empty())
    if (auto* c = window_.control(feq)) msg = c->def().msg;
  status_->setText(QString::fromStdString(msg));
}

void WindowView::showFocus() {
  // What the user did and the model has not taken yet may have moved Qt's focus (a click into an
  // entry, its caret where clicked): the model's focus is shown again once it took that.
  if (hasAction()) return;
  // A button the user holds down would lose its click with the focus: the model's focus is shown
  // once the button is let go.
  if (QApplication::mouseButtons() != Qt::NoButton) {
    focusAfterRelease_ = true;
    return;
  }
  const int f = window_.focus();
  const bool moved = f != shownFocus_;
  QWidget* w = widgetOf(f);
  // A widget that is not shown yet cannot take the focus: it is given again once it is.
  if (!w || !w->isVisible() || !w->isEnabled()) return;
  // A list with a row in edit types into its editor.
  bool editor = false;
  if (auto it = cellEditors_.find(f); it != cellEditors_.end())
    if (QWidget* in = it->second->keyboardTarget()) {
      w = in;
      editor = true;
    }
  shownFocus_ = f;
  // Styles draw a focus frame only after the keyboard moved the focus; here the window model
  // moves it, and the user must always see where typing goes.
  setAttribute(Qt::WA_KeyboardFocusChange);
  // The window's own focus widget, which keeps its place while another window is active.
  QWidget* has = focusWidget();
  if (!has || (editor ? has != w : feqOf(has) != f)) {
    if (moved)
      if (auto* c = window_.control(f); c && takesTyping(c->type()))
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    w->setFocus(Qt::OtherFocusReason);
  }
  if (moved) showStatus(f);
}

void WindowView::refresh() {
  if (!interactive() || window_.isClosed()) return;
  refreshing_ = true;
  setWindowTitle(QString::fromStdString(window_.title()));
  if (rt::Value bg = window_.property(0, prop::Background); !bg.isNull()) {
    if (QColor c = qtColour(static_cast<long>(bg.toInt()));
        c.isValid() && palette().color(QPalette::Window) != c) {
      QPalette p = palette();
      p.setColor(QPalette::Window, c);
      setPalette(p);
      setAutoFillBackground(true);
    }
  }
  for (auto& [feq, widget] : widgets_) {
    if (auto* c = window_.control(feq)) {
      followPlacement(feq, widget);
      showControlState(window_, *c, widget, units_, typed_.count(feq) > 0);
    }
  }
  growWrappedTexts();
  fitCaptions();
  showFocus();
  for (auto& [feq, editor] : cellEditors_) {
    // A list that pages through its file itself (it listens for Up and Down) has a page bar.
    if (auto* lv = qobject_cast<ListView*>(widgetOf(feq))) {
      lv->setPaged(window_.isAlerted(feq, key::Down));
      const rt::Value before = window_.property(feq, prop::PageFirstRow);
      const rt::Value total = window_.property(feq, prop::FileRows);
      const rt::ui::Control* c = window_.control(feq);
      lv->setPagePlace(before.isNull() ? 0 : before.toInt(), total.isNull() ? -1 : total.toInt(),
                       c ? c->rowCount() : 0);
    }
    // The editor takes the keyboard as the list's focus is shown: not from a button held down.
    editor->show(window_, window_.focus() == feq && !hasAction() &&
                              QApplication::mouseButtons() == Qt::NoButton);
  }
  refreshing_ = false;
}

}  // namespace rt::gui
