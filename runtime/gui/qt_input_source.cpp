#include "runtime/gui/qt_input_source.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "runtime/gui/window_view.h"
#include "runtime/ui/window.h"

namespace rt::gui {

QtInputSource::QtInputSource() = default;
QtInputSource::~QtInputSource() = default;

void QtInputSource::setIdleHook(std::function<bool(WindowView&)> hook) {
  idleHook_ = std::move(hook);
}

bool QtInputSource::onGuiThread() const {
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void QtInputSource::onGui(const std::function<void()>& f) {
  auto* app = QCoreApplication::instance();
  if (!app) throw rt::ui::NoInputError("the Qt front end has no application to show windows in");
  if (onGuiThread()) {
    f();
    return;
  }
  QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

QtInputSource::Threaded& QtInputSource::threaded(rt::ui::Window& w) {
  std::lock_guard lock(threadedMutex_);
  auto& t = threaded_[&w];
  if (!t) t = std::make_shared<Threaded>();
  return *t;
}

WindowView& QtInputSource::ensureView(rt::ui::Window& w) {
  auto& view = views_[&w];
  if (!view) {
    view = std::make_unique<WindowView>(w);
    view->setOpener(openerOf(w));
    if (w.thread() != std::this_thread::get_id()) {
      // A window of its own thread works beside the others, not modal over them.
      view->setThreaded(true);
      view->setWindowModality(Qt::NonModal);
      WindowView* v = view.get();
      QObject::connect(v, &WindowView::actionQueued, v, [this, v, &w] {
        // Whatever one gesture queued (typed text, then the click) goes over together.
        QTimer::singleShot(0, v, [this, &w] { handOver(w); });
      });
    }
  }
  return *view;
}

QWidget* QtInputSource::openerOf(const rt::ui::Window& w) const {
  // The window under it on this thread's stack, else the window the user is working in (the
  // modal one, when no window has the keyboard yet).
  const std::vector<rt::ui::Window*> stack = rt::ui::threadWindows();
  for (size_t i = stack.size(); i-- > 1;)
    if (stack[i] == &w)
      if (WindowView* below = viewOf(*stack[i - 1])) return below;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return QApplication::activeModalWidget();
}

WindowView* QtInputSource::viewOf(const rt::ui::Window& w) const {
  auto it = views_.find(&w);
  return it == views_.end() ? nullptr : it->second.get();
}

void QtInputSource::windowOpened(rt::ui::Window& w) {
  if (onGuiThread()) ensureView(w);  // other threads' views are made at their first wait
}

void QtInputSource::windowClosed(rt::ui::Window& w) {
  if (onGuiThread()) {
    views_.erase(&w);
  } else if (QCoreApplication::instance()) {
    onGui([&] {
      // The keyboard goes back to the window it was opened over, which a window manager would
      // do for a window of the GUI thread but nothing does for one of another thread.
      auto it = views_.find(&w);
      if (it == views_.end()) return;
      QPointer<QWidget> opener = it->second->opener();
      const bool hadKeyboard = it->second->isActiveWindow();
      views_.erase(it);
      if (opener && hadKeyboard && opener->isVisible()) opener->activateWindow();
    });
  }
  std::lock_guard lock(threadedMutex_);
  threaded_.erase(&w);
}

namespace {
void showWaiting(WindowView& view) {
  view.refresh();
  if (!view.isVisible()) {
    view.applyPlacement();
    // A window started on its own thread works beside its opener, which may be modal, and
    // stays in front of it.
    if (view.threaded()) view.belongToOpener();
    view.show();
    view.raise();
    view.activateWindow();
    view.refresh();  // what could not take the focus before the window was shown takes it now
  }
}
}  // namespace

void QtInputSource::openForInput(rt::ui::Window& w) {
  WindowView& view = ensureView(w);
  view.setInteractive(true);
  showWaiting(view);
  view.announceMeasuredRows();
  view.replayDeferredInput();
  if (idleHook_) {
    WindowView* v = &view;
    QTimer::singleShot(0, v, [this, v, &w] { driveIdle(w, *v); });
  }
}

void QtInputSource::driveIdle(rt::ui::Window& w, WindowView& v) {
  if (!v.interactive() || v.hasAction()) return;
  if (!idleHook_(v)) {
    // Nothing left to do: the window's thread abandons its run.
    v.setInteractive(false);
    Threaded& t = threaded(w);
    std::lock_guard lock(t.mutex);
    t.actions.push_back([](rt::ui::Window& win) {
      throw std::runtime_error("window \"" + win.title() +
                               "\" waits for input and the driver has none left");
    });
    t.ready.notify_all();
    return;
  }
  WindowView* p = &v;
  if (!v.hasAction()) QTimer::singleShot(0, p, [this, p, &w] { driveIdle(w, *p); });
}

void QtInputSource::handOver(rt::ui::Window& w) {
  WindowView* view = viewOf(w);
  if (!view || !view->hasAction()) return;
  view->setInteractive(false);
  Threaded& t = threaded(w);
  std::lock_guard lock(t.mutex);
  while (view->hasAction()) t.actions.push_back(view->takeAction());
  t.ready.notify_all();
}

bool QtInputSource::pendingHere(rt::ui::Window& w) {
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

void QtInputSource::nextActionHere(rt::ui::Window& w) {
  WindowView& view = ensureView(w);
  showWaiting(view);
  while (!view.hasAction()) {
    if (idleHook_) {
      if (!idleHook_(view))
        throw std::runtime_error("window \"" + w.title() +
                                 "\" waits for input and the driver has none left");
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

bool QtInputSource::pending(rt::ui::Window& w) {
  if (onGuiThread()) return pendingHere(w);
  Threaded& t = threaded(w);
  {
    std::lock_guard lock(t.mutex);
    if (!t.actions.empty()) return true;
  }
  onGui([&] { openForInput(w); });
  const auto wait = std::chrono::milliseconds(std::max(10, w.timer() * 10));
  {
    std::unique_lock lock(t.mutex);
    t.ready.wait_for(lock, wait, [&] { return !t.actions.empty(); });
  }
  // The user's turn ends before this thread goes on with the window.
  onGui([&] {
    handOver(w);
    if (WindowView* v = viewOf(w)) v->setInteractive(false);
  });
  std::lock_guard lock(t.mutex);
  return !t.actions.empty();
}

void QtInputSource::nextAction(rt::ui::Window& w) {
  if (onGuiThread()) {
    nextActionHere(w);
    return;
  }
  Threaded& t = threaded(w);
  Action action;
  {
    std::lock_guard lock(t.mutex);
    if (!t.actions.empty()) {
      action = std::move(t.actions.front());
      t.actions.pop_front();
    }
  }
  if (!action) {
    onGui([&] { openForInput(w); });
    std::unique_lock lock(t.mutex);
    t.ready.wait(lock, [&] { return !t.actions.empty(); });
    action = std::move(t.actions.front());
    t.actions.pop_front();
  }
  action(w);
}

}  // namespace rt::gui
