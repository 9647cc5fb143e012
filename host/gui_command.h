#pragma once
// `qev gui --data DIR`: the host's main window. It lists the exported procedures of the loaded
// libraries by library and area and runs the chosen one; its windows, message boxes and report
// previews open as Qt windows. Without a display (no DISPLAY or WAYLAND_DISPLAY, and no
// QT_QPA_PLATFORM chosen) it says so and returns 2.
// Thread-safety: run on the main thread, which becomes the GUI thread.
#include <ostream>

#include "host/host_options.h"

namespace host {

// Returns the process exit status: 0 when the main window was closed, 2 without a display.
int runGui(const HostOptions& options, std::ostream& out);

}  // namespace host
