/*
 * Checks whether Qt can show windows in this process, then switches the runtime's services over to
 * Qt for as long as a FrontEnd lives. displayAvailable only reads the environment; displayOpens
 * forks a child that actually starts a QGuiApplication and judges the display by how that child
 * exits. The constructor installs the Qt input source as both the default and the thread's input,
 * along with Qt message boxes, previewer, file dialogs, popup menu chooser and spool-notice
 * printer. The destructor clears every one of those slots again, in reverse order.
 */
#include "runtime/gui/front_end.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <cstdlib>

#include "runtime/core/message_box.h"
#include "runtime/gui/preview_window.h"
#include "runtime/gui/qt_file_dialog.h"
#include "runtime/gui/qt_message_boxes.h"
#include "runtime/gui/qt_popup_menu.h"
#include "runtime/gui/spool_notice.h"
#include "runtime/gui/window_view.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"

namespace rt::gui {

namespace {
// A variable that is set but empty counts as unset.
bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
}  // namespace

bool displayAvailable() {
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

bool displayOpens() {
  const pid_t pid = fork();
  // A failed fork gives no answer, so the display is taken as usable and the real QApplication
  // decides.
  if (pid < 0) return true;  // cannot tell: Qt itself will try
  if (pid == 0) {
    // The child only opens the platform; what Qt says about a failure is not for the user.
    if (int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
    int argc = 1;
    char name[] = "qev";
    char* argv[] = {name, nullptr};
    // If the platform cannot open, Qt ends the child itself, so only a child that reaches _exit(0)
    // reports success.
    QGuiApplication probe(argc, argv);
    _exit(0);
  }
  int status = 0;
  // A wait interrupted by a signal is retried; any other failure falls back to "usable".
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return true;
  // A child killed by a signal or exiting non-zero means the display does not open.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

FrontEnd::FrontEnd() : input_(std::make_shared<QtInputSource>()) {
  rt::ui::setDefaultInput(input_);
  rt::ui::setThreadInput(input_);
  rt::setMessageBoxService(std::make_shared<QtMessageBoxes>(
      [input = input_.get()](const rt::ui::Window& w) -> QWidget* { return input->viewOf(w); }));
  rt::report::setPreviewService(std::make_shared<QtPreviewService>());
  rt::ui::setFileDialogService(std::make_shared<QtFileDialogs>());
  rt::ui::setPopupMenuChooser(askQtPopupMenu);
  rt::report::setPrinterService(std::make_shared<SpoolNoticePrinter>());
}

FrontEnd::~FrontEnd() {
  // The services are reset in the reverse order of installation, so the input source is the last
  // one taken down.
  rt::report::setPrinterService(nullptr);
  rt::ui::setPopupMenuChooser(nullptr);
  rt::ui::setFileDialogService(nullptr);
  rt::report::setPreviewService(nullptr);
  rt::setMessageBoxService(nullptr);
  rt::ui::setThreadInput(nullptr);
  rt::ui::setDefaultInput(nullptr);
}

}  // namespace rt::gui
