#pragma once
// The Qt front end as the windows' input source: every window opened on the GUI thread gets a
// WindowView; when its accept loop waits for the user, the view is shown and a nested Qt event
// loop runs until the user has done something, which is then performed on the window exactly
// as a script step would perform it.
// Thread-safety: windows must be opened on the GUI thread (the one that owns the
// QApplication); a window of another thread makes its accept loop throw rt::ui::NoInputError.

#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "runtime/ui/input_source.h"

namespace rt::ui {
class Window;
}

namespace rt::gui {

class WindowView;

class QtInputSource : public rt::ui::InputSource {
 public:
  QtInputSource();
  ~QtInputSource() override;

  bool pending(rt::ui::Window& w) override;
  void nextAction(rt::ui::Window& w) override;
  void windowOpened(rt::ui::Window& w) override;
  void windowClosed(rt::ui::Window& w) override;

  // The view of an open window (created on first use); null after it closed.
  WindowView* viewOf(const rt::ui::Window& w) const;

  // Called whenever a window waits for the user and nothing is queued; it acts on the widgets
  // (tests drive windows through it). Returning false means it has nothing more to do, and
  // the waiting window's run is abandoned with std::runtime_error.
  void setIdleHook(std::function<bool(WindowView&)> hook) { idleHook_ = std::move(hook); }

 private:
  WindowView& ensureView(rt::ui::Window& w);
  void checkThread(const rt::ui::Window& w) const;
  std::map<const rt::ui::Window*, std::unique_ptr<WindowView>> views_;
  std::function<bool(WindowView&)> idleHook_;
};

}  // namespace rt::gui
