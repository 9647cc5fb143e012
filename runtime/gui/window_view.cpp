#include "runtime/gui/window_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "runtime/gui/control_widgets.h"
#include "runtime/gui/list_cell_editor.h"
#include "runtime/gui/list_view.h"
#include "runtime/gui/qt_keys.h"
#include "runtime/gui/text_fit.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/tag_marks.h"

namespace rt::gui {

using rt::ui::ControlType;
using rt::ui::Window;
namespace prop = rt::ui::prop;
namespace key = rt::ui::key;

namespace {

bool takesTyping(ControlType t) {
  return t == ControlType::Entry || t == ControlType::Spin || t == ControlType::Text ||
         t == ControlType::Combo;
}

bool takesClickFocus(ControlType t) {
  return takesTyping(t) || t == ControlType::DropList || t == ControlType::List;
}

// Mouse-down zones of a list (prop::MouseDownZone): its header.
constexpr int kHeaderZone = 2;

// The model's focus on the control first, as a user's click or a script's key step gives it.
void focusOn(Window& w, int feq) {
  if (w.focus() != feq) w.select(feq);
}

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
  QSize size(def.w > 0 ? units_.x(def.w) : bounds.right() + units_.x(4),
             def.h > 0 ? units_.y(def.h) : bounds.bottom() + units_.y(4));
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
        takeTyped(feq, false);
        const int k = steps > 0 ? key::Up : key::Down;
        for (int i = 0; i < std::abs(steps); ++i)
          push([feq, k](Window& w) {
            focusOn(w, feq);
            w.userKey(k);
          });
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
        connect(lv, &ListView::pageKey, this, [this, feq](int k) {
          push([feq, k](Window& w) {
            focusOn(w, feq);
            w.userKey(k);
          });
        });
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
                push([feq, section](Window& w) {
                  if (!w.isAlerted(feq, key::MouseLeft2)) return;
                  w.setProperty(feq, prop::MouseDownZone, kHeaderZone);
                  w.setProperty(feq, prop::MouseDownField, section + 1);
                  focusOn(w, feq);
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
      // A tab clicked, or chosen by its access key (which only moves the tab bar's current tab),
      // is the sheet's choice, as a script's `tab` step makes it; typed text is accepted first.
      auto* tabs = static_cast<SheetWidget*>(widget)->tabBar();
      connect(tabs, &QTabBar::tabBarClicked, this, [this, feq](int index) {
        if (index < 0) return;
        handOverTyped();
        push([feq, index](Window& w) { w.userChoose(feq, index + 1); });
      });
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
  actions_.push_back(std::move(a));
  emit actionQueued();
}

WindowView::Action WindowView::takeAction() {
  Action a = std::move(actions_.front());
  actions_.pop_front();
  return a;
}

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

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
  // While the window's own thread works, the model is not ours to read and input waits.
  if (!interactive()) {
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::WhatsThis)
      return true;  // reads the model
    if (!isInput(event->type())) return false;
    if (threaded_) deferred_.push_back({watched, std::unique_ptr<QEvent>(event->clone()), nullptr});
    return true;
  }
  if (watched == client_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A click on the window beside its controls (or on one that takes no click) leaves the
    // control with the focus as the focus moving away would, a list's row in edit among them.
    for (auto& [list, editor] : cellEditors_) editor->handOver();
    push([](Window& w) { w.userClickAside(); });
    return false;
  }
  const int feq = feqOf(watched);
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
    // A list that pages through its file itself (it listens for Up and Down) scrolls by them.
    rt::ui::Control* c = window_.control(feq);
    if (!c || c->type() != ControlType::List || !window_.isAlerted(feq, key::Down)) return false;
    const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
    const int k = notches > 0 ? key::Up : key::Down;
    for (int i = 0; i < std::abs(notches); ++i)
      push([feq, k](Window& w) {
        focusOn(w, feq);
        w.userKey(k);
      });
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
      focusOn(w, feq);
      if (w.focus() != feq) return;
      if (row && w.control(feq)->choice() != row) w.userChoose(feq, row);
      w.userKey(key::MouseRight);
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
      focusOn(w, feq);
      if (w.focus() != feq) return;
      if (row)
        w.userClickCell(feq, row, column);
      else
        w.userClickAside();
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
  push([feq, row, tagsOnChoice](Window& w) {
    focusOn(w, feq);
    if (w.focus() != feq) return;
    if (w.control(feq)->choice() != row) {
      w.userChoose(feq, row);
      if (tagsOnChoice) return;
    }
    w.userKey(key::Space);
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

void WindowView::setInteractive(bool on) {
  interactive_ = on;
  if (threaded_ && updatesEnabled() != on) setUpdatesEnabled(on);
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

void WindowView::measureRows(rt::ui::Control& c, QWidget* widget) {
  // A list that pages through its file loads as many rows as it shows. The view of a window of
  // another thread is built and refreshed only while that thread waits for input, so the model
  // is ours to set then; that thread read its first page before, and is told once it waits.
  auto* lv = qobject_cast<ListView*>(widget);
  if (!lv) return;
  const rt::Value rows(static_cast<long long>(lv->rowsShown()));
  if (c.properties().get(prop::VisibleRows).toInt() == rows.toInt()) return;
  c.properties().set(prop::VisibleRows, rows);
  if (window_.isAlerted(c.feq(), key::Down)) rowsRemeasured_ = true;  // a list that pages
}

void WindowView::announceMeasuredRows() {
  if (!rowsRemeasured_ || !interactive()) return;
  rowsRemeasured_ = false;
  push([](Window& w) { w.post(rt::ui::event::Sized); });
}

void WindowView::followPlacement(int feq, QWidget* widget) {
  auto du = [&](std::string_view name) {
    return static_cast<int>(window_.property(feq, name).toInt());
  };
  const std::array<int, 4> now{du(prop::Xpos), du(prop::Ypos), du(prop::Width), du(prop::Height)};
  auto& was = placedDu_[feq];
  if (now == was) return;
  was = now;
  // A size of 0 keeps the widget's own size, as when it was built.
  QRect r = widget->geometry();
  r.moveTo(units_.x(now[0]), units_.y(now[1]));
  if (now[2] > 0) r.setWidth(units_.x(now[2]));
  if (now[3] > 0) r.setHeight(units_.y(now[3]));
  widget->setGeometry(r);
  if (rt::ui::Control* c = window_.control(feq)) measureRows(*c, widget);
}

void WindowView::closeEvent(QCloseEvent* event) {
  // The window procedure decides whether the window closes: the close box only asks, after a
  // row in edit got what was typed into it.
  event->ignore();
  for (auto& [list, editor] : cellEditors_) editor->handOver();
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

void WindowView::applyPlacement() {
  placed_ = true;
  rt::Value w = window_.property(0, prop::Width), h = window_.property(0, prop::Height);
  if (window_.def().resizable && !w.isNull() && !h.isNull() && w.toInt() > 0 && h.toInt() > 0)
    resize(units_.x(static_cast<int>(w.toInt())), units_.y(static_cast<int>(h.toInt())));
  if (window_.propertySet(0, prop::Xpos) && window_.propertySet(0, prop::Ypos)) {
    move(units_.x(static_cast<int>(window_.property(0, prop::Xpos).toInt())),
         units_.y(static_cast<int>(window_.property(0, prop::Ypos).toInt())));
    return;
  }
  // No saved position: centred over the window it was opened from, kept on that screen.
  adjustSize();
  QScreen* screen = opener_ ? opener_->screen() : this->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const QRect over = opener_ && opener_->isVisible() ? opener_->frameGeometry() : area;
  QRect r(QPoint(0, 0), size());
  r.moveCenter(over.center());
  if (area.isValid()) {
    r.moveRight(std::min(r.right(), area.right()));
    r.moveBottom(std::min(r.bottom(), area.bottom()));
    r.moveLeft(std::max(r.left(), area.left()));
    r.moveTop(std::max(r.top(), area.top()));
  }
  move(r.topLeft());
  // The place it was given is the window's position, which the INI manager saves when it closes:
  // the window opens there again (the move of a window not yet shown reports no position).
  if (interactive()) {
    window_.setProperty(0, prop::Xpos, units_.toDuX(r.left()));
    window_.setProperty(0, prop::Ypos, units_.toDuY(r.top()));
  }
}

void WindowView::belongToOpener() {
  if (!opener_) return;
  QWidget* top = opener_->window();
  winId();  // the native windows exist from here on
  top->winId();
  if (QWindow* own = windowHandle(); own && top->windowHandle())
    own->setTransientParent(top->windowHandle());
}

void WindowView::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Where the user put the window is kept in its properties, for the INI manager to save.
  if (!placed_ || refreshing_ || !interactive() || !isVisible()) return;
  window_.setProperty(0, prop::Xpos, units_.toDuX(x()));
  window_.setProperty(0, prop::Ypos, units_.toDuY(y()));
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

void WindowView::fitCaptions() {
  std::vector<QRect> shown;
  for (auto& [feq, widget] : widgets_)
    if (widget->isVisibleTo(this) && !widget->testAttribute(Qt::WA_TransparentForMouseEvents))
      shown.push_back(widget->geometry());
  for (auto& [feq, widget] : widgets_) {
    rt::ui::Control* c = window_.control(feq);
    if (!c || !widget->isVisibleTo(this) || !isOneLine(*c)) continue;
    const ControlType t = c->type();
    if (t != ControlType::String && t != ControlType::Prompt && t != ControlType::Check &&
        t != ControlType::Radio)
      continue;
    const int width = placedDu_[feq][2];
    if (width <= 0) continue;  // sized to its text already
    fitCaption(*widget, units_.x(width), roomRightOf(widget->geometry(), shown, client_->width()),
               frameEdgeOf(*c));
  }
}

int WindowView::frameEdgeOf(const rt::ui::Control& c) const {
  // The nearest sheet, group, option or panel the control sits in (a tab's is its sheet).
  for (const rt::ui::Control* p = window_.control(c.def().parent); p;
       p = window_.control(p->def().parent)) {
    const ControlType t = p->type();
    if (t == ControlType::Sheet || t == ControlType::Group || t == ControlType::Option ||
        t == ControlType::Panel)
      if (QWidget* frame = widgetOf(p->feq())) return frame->geometry().right() + 1 - units_.x(2);
    if (p->def().parent == 0 || p->def().parent == p->feq()) break;
  }
  return client_->width();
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
