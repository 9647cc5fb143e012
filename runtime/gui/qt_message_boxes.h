#pragma once
// Message boxes as Qt dialogs: the standard buttons (OK, Yes, No, Abort, Retry, Ignore, Cancel,
// Help) or the box's own "|"-separated captions, its icon and default button; a "|" in the text
// starts a new line. A box opens over the window that shows it (over the one that window opens
// over while it is not shown yet); over a window no taller than itself, a progress window, it
// opens just below it, so that the window's buttons are not taken for the box's.
// Thread-safety: show() may be called from any thread; boxes are shown on the GUI thread (a
// caller on another thread waits for the answer, which needs the GUI thread's event loop).

#include <QString>
#include <functional>
#include <vector>

#include "runtime/core/message_box.h"
#include "runtime/gui/gui_export.h"

class QWidget;

namespace rt::ui {
class Window;
}

namespace rt::gui {

class RT_GUI_API QtMessageBoxes : public rt::MessageBoxService {
 public:
  // The Qt window of an open window of the runtime (null when it has none), called on the GUI
  // thread: a box opens centred over the window whose procedure shows it.
  using OwnerView = std::function<QWidget*(const rt::ui::Window&)>;
  explicit QtMessageBoxes(OwnerView ownerView = {}) : ownerView_(std::move(ownerView)) {}
  int show(const rt::MessageRequest& request) override;

 private:
  OwnerView ownerView_;
};

// The text a box shows: each "|" becomes a line break.
RT_GUI_API QString messageText(const std::string& text);
// The standard buttons of a button set, in the order they are shown.
std::vector<int> standardButtons(int buttons);

}  // namespace rt::gui
