// WindowView's placement: where the window opens and whose window it belongs to, moves written
// back to its properties, controls following their position and size properties, the rows a
// list shows, and one-line captions fitted to the room beside them.

#include <QMoveEvent>
#include <QScreen>
#include <QWindow>

#include "runtime/gui/control_widgets.h"
#include "runtime/gui/list_view.h"
#include "runtime/gui/text_fit.h"
#include "runtime/gui/window_view.h"
#include "runtime/gui/wrapped_label.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"

namespace rt::gui {

using rt::ui::ControlType;
using rt::ui::Window;
namespace prop = rt::ui::prop;
namespace key = rt::ui::key;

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
  grownBy_.erase(feq);  // placed anew: any room made for a text is made again from here
  if (rt::ui::Control* c = window_.control(feq)) measureRows(*c, widget);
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

void WindowView::growWrappedTexts() {
  // Where each control was put, before any room was made.
  auto placed = [&](int feq, const QWidget* widget) {
    const std::array<int, 4>& du = placedDu_[feq];
    return QRect(units_.x(du[0]), units_.y(du[1]), du[2] > 0 ? units_.x(du[2]) : widget->width(),
                 du[3] > 0 ? units_.y(du[3]) : widget->height());
  };
  struct Lacking {
    int feq;
    QRect place;
    int by;
  };
  std::vector<Lacking> lacking;
  for (auto& [feq, widget] : widgets_) {
    const auto* label = qobject_cast<const WrappedLabel*>(widget);
    if (!label || !label->isVisibleTo(this) || placedDu_[feq][3] <= 0) continue;
    const QRect place = placed(feq, widget);
    if (const int by = label->heightForWidth(widget->width()) - place.height(); by > 0)
      lacking.push_back({feq, place, by});
  }
  auto sitsIn = [&](int feq, int frame) {
    for (const rt::ui::Control* c = window_.control(feq); c && c->def().parent != c->feq();) {
      if (c->def().parent == frame) return true;
      c = window_.control(c->def().parent);
    }
    return false;
  };
  int added = 0;
  for (const Lacking& l : lacking) added += l.by;
  for (auto& [feq, widget] : widgets_) {
    const QRect place = placed(feq, widget);
    int down = 0, taller = 0;
    for (const Lacking& l : lacking) {
      if (l.feq == feq || sitsIn(l.feq, feq))
        taller += l.by;
      else if (place.top() > l.place.bottom())
        down += l.by;
    }
    if (placedDu_[feq][3] <= 0) taller = 0;  // sized by its own content
    std::pair<int, int>& was = grownBy_[feq];
    if (down != was.first) widget->move(widget->x(), widget->y() + down - was.first);
    if (taller != was.second)
      widget->resize(widget->width(), widget->height() + taller - was.second);
    was = {down, taller};
  }
  const QSize size = clientSize_ + QSize(0, added);
  if (window_.def().resizable) {
    if (client_->minimumSize() != size) client_->setMinimumSize(size);
  } else if (client_->size() != size || client_->minimumSize() != size) {
    client_->setFixedSize(size);
  }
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

}  // namespace rt::gui
