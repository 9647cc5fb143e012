#pragma once
// Where a window's user actions come from: the script engine in tests and headless runs, the
// Qt front end later. A window's accept loop asks its thread's source when it has no event.
// Thread-safety: setThreadInput affects the calling thread only; setDefaultInput is guarded
// and process-wide. An InputSource used by several threads must guard itself.

#include <memory>
#include <stdexcept>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

class Window;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Whether an action for this window is ready now (a pending timer fires only when not).
  virtual bool pending(Window& w) = 0;
  // Performs one user action on the window through its user...() calls. Blocks until there is
  // one. Throws to abandon the run (for example a script that does not match the screen).
  virtual void nextAction(Window& w) = 0;
  // Told when a window opens or closes on any thread that uses this source.
  virtual void windowOpened(Window&) {}
  virtual void windowClosed(Window&) {}
};

// The calling thread's source; when none, the process-wide default; may be null.
RT_UI_API std::shared_ptr<InputSource> currentInput();
RT_UI_API void setThreadInput(std::shared_ptr<InputSource> source);
RT_UI_API void setDefaultInput(std::shared_ptr<InputSource> source);

// Thrown when a window waits for input and no source is set.
class RT_UI_API NoInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rt::ui
