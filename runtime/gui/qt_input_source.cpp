#include "runtime/gui/qt_input_source.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include "runtime/gui/window_view.h"
#include "runtime/ui/window.h"

namespace rt::gui {

QtInputSource::QtInputSource() = default;
QtInputSource::~QtInputSource() = default;

void QtInputSource::checkThread(const rt::ui::Window& w) const {
  if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
    throw rt::ui::NoInputError("window \"" + w.title() +
                               "\" was opened on a thread that the Qt front end does not show");
}

WindowView& QtInputSource::ensureView(rt::ui::Window& w) {
  checkThread(w);
  auto& view = views_[&w];
  if (!view) view = std::make_unique<WindowView>(w);
  return *view;
}

WindowView* QtInputSource::viewOf(const rt::ui::Window& w) const {
  auto it = views_.find(&w);
  return it == views_.end() ? nullptr : it->second.get();
}

void QtInputSource::windowOpened(rt::ui::Window& w) {
  if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
    ensureView(w);
}

void QtInputSource::windowClosed(rt::ui::Window& w) {
  views_.erase(&w);
}

namespace {
void showWaiting(WindowView& view) {
  view.refresh();
  if (!view.isVisible()) {
    view.show();
    view.raise();
    view.activateWindow();
  }
}
}  // namespace

bool QtInputSource::pending(rt::ui::Window& w) {
  WindowView& view = ensureView(w);
  showWaiting(view);
  if (view.hasAction()) return true;
  // Wait for the user up to one timer interval: the timer fires when nothing came meanwhile.
  const int ms = std::max(10, w.timer() * 10);
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  QObject::connect(&view, &WindowView::actionQueued, &loop, &QEventLoop::quit);
  loop.exec();
  return view.hasAction();
}

void QtInputSource::nextAction(rt::ui::Window& w) {
  WindowView& view = ensureView(w);
  showWaiting(view);
  while (!view.hasAction()) {
    if (idleHook_) {
      if (!idleHook_(view))
        throw std::runtime_error("window \"" + w.title() + "\" waits for input and the driver has none left");
      QCoreApplication::processEvents();
      continue;
    }
    QEventLoop loop;
    QObject::connect(&view, &WindowView::actionQueued, &loop, &QEventLoop::quit);
    loop.exec();
  }
  WindowView::Action action = view.takeAction();
  action(w);
}

}  // namespace rt::gui
