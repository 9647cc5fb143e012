#pragma once
// Switches the process over to the Qt front end: windows, message boxes, popup menus and the
// report previewer become Qt windows, and a job printed into a file says where it went. A FrontEnd
// lives as long as the QApplication it needs and puts the headless services back when it ends.
// Thread-safety: construct and destroy on the GUI thread.

#include <memory>

#include "runtime/gui/gui_export.h"
#include "runtime/gui/qt_input_source.h"

namespace rt::gui {

// Whether Qt can show windows here: a display (DISPLAY or WAYLAND_DISPLAY) is set, or a platform
// is chosen explicitly with QT_QPA_PLATFORM (offscreen in tests).
RT_GUI_API bool displayAvailable();

// Whether Qt can really open that display: a display that is named but not there (a stale
// DISPLAY, a server that went away) makes Qt abort the process, so a child process tries it
// first. Call before the QApplication exists.
RT_GUI_API bool displayOpens();

class RT_GUI_API FrontEnd {
 public:
  FrontEnd();  // needs a QApplication
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  QtInputSource& input() { return *input_; }

 private:
  std::shared_ptr<QtInputSource> input_;
};

}  // namespace rt::gui
