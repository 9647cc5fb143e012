/*
 * Builds a message box as a WindowDef and runs it as a modal window. It holds an image control for
 * the icon, a prompt for the text, and one button per answer, numbered from
 * kMessageBoxFirstButtonFeq. show() stores each button's answer as its Answer property and selects
 * the default button. It then loops on accept() until a button with a nonzero answer is accepted
 * or the window is closed.
 */
#include "runtime/ui/message_box_window.h"

#include <array>
#include <utility>

#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

// The order of this table is the order in which standard buttons appear.
constexpr std::array<std::pair<int, const char*>, 8> kStandardButtons{{
    {rt::Button::Ok, "&OK"},
    {rt::Button::Yes, "&Yes"},
    {rt::Button::No, "&No"},
    {rt::Button::Abort, "&Abort"},
    {rt::Button::Retry, "&Retry"},
    {rt::Button::Ignore, "&Ignore"},
    {rt::Button::Cancel, "Cancel"},
    {rt::Button::Help, "&Help"},
}};

// With captions, the answers are their 1-based positions: three captions give 1, 2 and 3.
// Otherwise each Button bit set in request.buttons gives one answer, in table order, and a request
// with no known bit gets a lone OK.
std::vector<std::pair<int, std::string>> answers(const rt::MessageRequest& r) {
  std::vector<std::pair<int, std::string>> out;
  if (!r.captions.empty()) {
    for (size_t i = 0; i < r.captions.size(); ++i)
      out.emplace_back(static_cast<int>(i) + 1, r.captions[i]);
  } else {
    for (const auto& [value, caption] : kStandardButtons)
      if (r.buttons & value) out.emplace_back(value, caption);
    if (out.empty()) out.emplace_back(rt::Button::Ok, "&OK");
  }
  return out;
}

// Information and Asterisk share one icon name; an unlisted icon gives "", which hides the image
// control.
const char* iconName(rt::Icon icon) {
  switch (icon) {
    case rt::Icon::Exclamation:
      return "ICON:Exclamation";
    case rt::Icon::Question:
      return "ICON:Question";
    case rt::Icon::Information:
      return "ICON:Asterisk";
    case rt::Icon::Hand:
      return "ICON:Hand";
    case rt::Icon::Asterisk:
      return "ICON:Asterisk";
    default:
      return "";
  }
}

}  // namespace

WindowDef messageBoxWindowDef(const rt::MessageRequest& request) {
  WindowDef d;
  d.title = request.title;
  d.closeBox = true;
  // '|' in the text marks a line break: "Line one|Line two" shows two lines.
  std::string text = request.text;
  for (auto& c : text)
    if (c == '|') c = '\n';
  ControlDef icon;
  icon.feq = 1;
  icon.type = ControlType::Image;
  icon.icon = iconName(request.icon);
  icon.flags.hide = icon.icon.empty();
  ControlDef prompt;
  prompt.feq = kMessageBoxTextFeq;
  prompt.type = ControlType::Prompt;
  prompt.text = text;
  d.controls = {icon, prompt};
  // The button whose answer equals this default value is flagged as the default button.
  const int defaultValue = rt::defaultAnswer(request);
  // Buttons take consecutive feqs from 10, in answer order.
  int feq = kMessageBoxFirstButtonFeq;
  for (const auto& [value, caption] : answers(request)) {
    ControlDef b;
    b.feq = feq++;
    b.type = ControlType::Button;
    b.text = caption;
    b.value = std::to_string(value);
    b.flags.defaultButton = value == defaultValue;
    d.controls.push_back(b);
  }
  return d;
}

int WindowMessageBoxes::show(const rt::MessageRequest& request) {
  const WindowDef def = messageBoxWindowDef(request);
  Window w(def, {});
  w.setProperty(0, prop::MessageBox, 1);
  int defaultFeq = 0, cancelAnswer = 0;
  for (const auto& c : def.controls) {
    if (c.type != ControlType::Button) continue;
    w.setProperty(c.feq, prop::Answer, std::stoi(c.value));
    if (c.flags.defaultButton) defaultFeq = c.feq;
    // Close answers Cancel only for standard buttons. With captions the answers are positions, and
    // one could equal Cancel's value by number.
    if (request.captions.empty() && std::stoi(c.value) == rt::Button::Cancel)
      cancelAnswer = rt::Button::Cancel;
  }
  if (defaultFeq) w.select(defaultFeq);
  int answer = 0;
  // accept() goes on until the window closes; an Accepted button closes the box, and a close
  // request ends the loop.
  while (w.accept()) {
    if (w.event() == event::Accepted) {
      answer = static_cast<int>(w.property(w.field(), prop::Answer).toInt());
      // A field whose Answer reads 0 leaves the box open.
      if (answer != 0) w.close();
    } else if (w.event() == event::CloseWindow) {
      // The close box or Esc gives Cancel if the box has it, otherwise the request's default
      // answer.
      answer = cancelAnswer ? cancelAnswer : rt::defaultAnswer(request);
    }
  }
  return answer;
}

}  // namespace rt::ui
