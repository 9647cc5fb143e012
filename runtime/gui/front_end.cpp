#include "runtime/gui/front_end.h"

#include <cstdlib>

#include "runtime/core/message_box.h"
#include "runtime/gui/preview_window.h"
#include "runtime/gui/qt_message_boxes.h"
#include "runtime/report/preview_service.h"

namespace rt::gui {

namespace {
bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
}  // namespace

bool displayAvailable() {
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

FrontEnd::FrontEnd() : input_(std::make_shared<QtInputSource>()) {
  rt::ui::setDefaultInput(input_);
  rt::ui::setThreadInput(input_);
  rt::setMessageBoxService(std::make_shared<QtMessageBoxes>());
  rt::report::setPreviewService(std::make_shared<QtPreviewService>());
}

FrontEnd::~FrontEnd() {
  rt::report::setPreviewService(nullptr);
  rt::setMessageBoxService(nullptr);
  rt::ui::setThreadInput(nullptr);
  rt::ui::setDefaultInput(nullptr);
}

}  // namespace rt::gui
