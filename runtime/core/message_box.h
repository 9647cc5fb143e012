#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/core_export.h"

namespace rt {

enum class Icon { None, Exclamation, Question, Information, Hand, Asterisk };

// Standard buttons; a box's button set is the sum of its buttons, the answer is one of them.
namespace Button {
constexpr int Ok = 1, Yes = 2, No = 4, Abort = 8, Retry = 16, Ignore = 32, Cancel = 64, Help = 128;
}

// One modal message box. A "|" in text starts a new line (kept here; the front end renders it).
// With captions the box shows those buttons instead of the standard ones (buttons is 0) and
// defaultButton and the answer are 1-based caption positions; otherwise they are Button values.
struct MessageRequest {
  std::string text;
  std::string title;
  Icon icon = Icon::None;
  int buttons = Button::Ok;
  std::vector<std::string> captions;
  int defaultButton = 0;
};

// Shows a box with standard buttons and returns the pressed button's value. defaultButton 0 means
// the first button of the set.
RT_CORE_API int message(std::string_view text, std::string_view title = "", Icon icon = Icon::None,
                        int buttons = Button::Ok, int defaultButton = 0);
// Shows a box whose buttons are the "|"-separated captions ("&Yes|&No"; '&' marks the access key)
// and returns the 1-based position of the pressed one.
RT_CORE_API int message(std::string_view text, std::string_view title, Icon icon,
                        std::string_view captions, int defaultButton = 1);

// What actually shows boxes: the front end installs one, a script session its own, tests a
// recording one.
class RT_CORE_API MessageBoxService {
 public:
  virtual ~MessageBoxService();
  virtual int show(const MessageRequest& request) = 0;
};

// Installs the process-wide service (thread-safe). nullptr restores the built-in headless service,
// which prints each box to stderr and answers its default button.
RT_CORE_API void setMessageBoxService(std::shared_ptr<MessageBoxService> service);

// The button a box answers when nobody chooses: its default, else its first button.
RT_CORE_API int defaultAnswer(const MessageRequest& request);

}  // namespace rt
