/*
 * Starts the Qt main window only after two display checks, whether a display is named at all and
 * whether it can really be opened; either failure prints a message to stderr and returns 2. It
 * then applies the session, creates the QApplication and front end, loads the libraries beside the
 * program and shows the procedure window until the event loop ends. A build without Qt gets a stub
 * that also returns 2.
 */
#include "host/gui_command.h"

#include <cstdlib>
#include <iostream>

#ifdef QEV_HAVE_GUI
#include <QApplication>

#include "host/library_loader.h"
#include "host/procedure_window.h"
#include "host/session.h"
#include "runtime/gui/front_end.h"
#endif

namespace host {

#ifndef QEV_HAVE_GUI

int runGui(const HostOptions&, std::ostream&) {
  std::cerr << "qev: this build has no Qt front end (configure with QEV_BUILD_GUI=ON)\n";
  return 2;
}

#else

int runGui(const HostOptions& o, std::ostream& out) {
  if (!rt::gui::displayAvailable()) {
    std::cerr << "qev gui: no display to open windows on. Set DISPLAY (or WAYLAND_DISPLAY), or "
                 "QT_QPA_PLATFORM=offscreen to run without one.\n";
    return 2;
  }
  if (!rt::gui::displayOpens()) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::cerr << "qev gui: cannot open the display "
              << (wayland && *wayland   ? wayland
                  : display && *display ? display
                                        : "chosen by QT_QPA_PLATFORM")
              << ": is its server running, and may this user use it?\n";
    return 2;
  }
  applySession(o);
  // QApplication keeps references to argc and argv, so both stay in scope for the whole event
  // loop.
  int argc = 1;
  char name[] = "qev";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  rt::gui::FrontEnd frontEnd;
  LibraryLoader loader(programFolder());
  loader.loadAll();
  if (loader.libraries().empty())
    out << "qev gui: no procedure library was found beside the program.\n";
  ProcedureWindow main(loader, o);
  main.show();
  return app.exec();
}

#endif

}  // namespace host
