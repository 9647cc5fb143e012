#pragma once
// The Qt front end as the windows' input source: every window gets a WindowView on the GUI
// thread; when its accept loop waits for the user, the view is shown and refreshed, and what
// the user does is performed on the window exactly as a script step would perform it.
//
// Windows of the GUI thread wait in a nested Qt event loop. Windows of other threads (START)
// wait on a condition variable while the GUI thread shows their view; the view reads their
// model only during that wait, and the actions are performed on the window's own thread.
// Thread-safety: the InputSource calls may come from any thread; the GUI thread (the one that
// owns the QApplication) must keep running its event loop while other threads' windows wait.

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "runtime/gui/gui_export.h"
#include "runtime/ui/input_source.h"

namespace rt::ui {
class Window;
}

class QWidget;

namespace rt::gui {

class WindowView;

class RT_GUI_API QtInputSource : public rt::ui::InputSource {
 public:
  QtInputSource();
  ~QtInputSource() override;

  bool pending(rt::ui::Window& w) override;
  void nextAction(rt::ui::Window& w) override;
  void windowOpened(rt::ui::Window& w) override;
  void windowClosed(rt::ui::Window& w) override;

  // The view of an open window; null before its first wait and after it closed. GUI thread only.
  WindowView* viewOf(const rt::ui::Window& w) const;

  // Called on the GUI thread whenever a window waits for the user and nothing is queued; it
  // acts on the widgets (tests drive windows through it). Returning false means it has nothing
  // more to do, and the waiting window's run is abandoned with std::runtime_error.
  void setIdleHook(std::function<bool(WindowView&)> hook);

 private:
  using Action = std::function<void(rt::ui::Window&)>;
  // The hand-over between a window of another thread and its view.
  struct Threaded {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Action> actions;  // taken from the view, performed by the window's thread
  };

  bool onGuiThread() const;
  WindowView& ensureView(rt::ui::Window& w);         // GUI thread
  QWidget* openerOf(const rt::ui::Window& w) const;  // GUI thread
  void nextActionHere(rt::ui::Window& w);
  bool pendingHere(rt::ui::Window& w);
  Threaded& threaded(rt::ui::Window& w);
  // Runs f on the GUI thread and waits for it.
  void onGui(const std::function<void()>& f);
  // GUI thread: shows the view, refreshes it and lets the user act on it.
  void openForInput(rt::ui::Window& w);
  // GUI thread: ends the user's turn; moves what the user did over to the window's thread.
  void handOver(rt::ui::Window& w);
  // GUI thread: lets the idle hook act on another thread's waiting window.
  void driveIdle(rt::ui::Window& w, WindowView& view);

  std::map<const rt::ui::Window*, std::unique_ptr<WindowView>> views_;  // GUI thread only
  std::mutex threadedMutex_;
  std::map<const rt::ui::Window*, std::shared_ptr<Threaded>> threaded_;
  std::function<bool(WindowView&)> idleHook_;  // set before windows open
};

}  // namespace rt::gui
