#pragma once
// Message boxes as Qt dialogs: the standard buttons (OK, Yes, No, Abort, Retry, Ignore, Cancel,
// Help) or the box's own "|"-separated captions, its icon and default button; a "|" in the text
// starts a new line.
// Thread-safety: show() may be called from any thread; boxes are shown on the GUI thread (a
// caller on another thread waits for the answer, which needs the GUI thread's event loop).

#include <QString>
#include <vector>

#include "runtime/core/message_box.h"

namespace rt::gui {

class QtMessageBoxes : public rt::MessageBoxService {
 public:
  int show(const rt::MessageRequest& request) override;
};

// The text a box shows: each "|" becomes a line break.
QString messageText(const std::string& text);
// The standard buttons of a button set, in the order they are shown.
std::vector<int> standardButtons(int buttons);

}  // namespace rt::gui
