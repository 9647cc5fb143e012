/*
 * Runs a caller-supplied send callback once per customer from a window's timer, so each tick sends
 * one statement and the line then names the next customer. The window closes itself once the list
 * is used up or a send answers false. The Cancel button and the close box both end the run between
 * ticks. cancelled() is true only when customers were still unsent at that moment, and
 * sendBehindWindow returns its negation after Run.
 */
#include "zorpel/email/email_send_window.h"

#include <fmt/format.h>

#include "runtime/ui/binding.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/events.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_manager.h"

namespace zorpel {

namespace {

using rt::ui::ControlType;
using rt::ui::Level;

constexpr int kLine = 1;
constexpr int kCancel = 2;

// The line the window shows while the statement of `customer` (the `n`th of `total`) is sent.
std::string sendingLine(const std::string& customer, size_t n, size_t total) {
  return fmt::format("Sending the statement of {}, {} of {}", customer, n, total);
}

rt::ui::WindowDef sendWindowDef() {
  rt::ui::WindowDef d;
  d.title = "Emailing Statements";
  d.w = 200;
  d.h = 48;
  d.icon = "TOLVEN9Q.ICO";
  d.timer = 1;
  rt::ui::addControl(d, kLine, ControlType::String, "?LOC:SENDING", "", 6, 6, 188, 10);
  rt::ui::addControl(d, kCancel, ControlType::Button, "", "&Cancel", 75, 26, 50, 14);
  return d;
}

class SendWindow : public rt::ui::WindowManager {
 public:
  SendWindow(const std::vector<std::string>& customers, const std::function<bool(size_t)>& send)
      : customers_(customers),
        send_(send),
        window_(sendWindowDef(), {{"LOC:SENDING", rt::ui::bindString(line_)}}) {}

  bool cancelled() const { return cancelled_; }

  Level Init() override {
    WindowManager::Init();
    Open(window_);
    showNext();
    return Level::Benign;
  }

  Level TakeEvent() override {
    if (window_.event() == rt::ui::event::Timer && !cancelled_ && !stopped_) {
      if (next_ < customers_.size()) stopped_ = !send_(next_++);
      showNext();
      if (next_ >= customers_.size() || stopped_) PostClose();
    }
    return WindowManager::TakeEvent();
  }

  Level TakeAccepted() override {
    if (window_.accepted() == kCancel) stop();
    return WindowManager::TakeAccepted();
  }

  Level TakeCloseEvent() override {
    // After the last send next_ equals the size, so a close at that point is not counted as a
    // cancel.
    if (next_ < customers_.size() && !stopped_) cancelled_ = true;
    return WindowManager::TakeCloseEvent();
  }

 private:
  void stop() {
    cancelled_ = next_ < customers_.size();
    PostClose();
  }
  void showNext() {
    if (next_ >= customers_.size()) return;
    // With 5 customers and next_ at 2, this shows the third name with "3 of 5".
    line_ = sendingLine(customers_[next_], next_ + 1, customers_.size());
    window_.display(kLine);
  }

  // Both references are to the caller's objects, which must outlive the window; sendBehindWindow
  // keeps them alive across Run.
  const std::vector<std::string>& customers_;
  const std::function<bool(size_t)>& send_;
  std::string line_;
  size_t next_ = 0;
  bool cancelled_ = false;
  bool stopped_ = false;  // a send stopped the run
  rt::ui::Window window_;
};

}  // namespace

bool sendBehindWindow(const std::vector<std::string>& customers,
                      const std::function<bool(size_t)>& send) {
  // With no customers no window opens, and the run counts as not cancelled.
  if (customers.empty()) return true;
  SendWindow window(customers, send);
  window.Run();
  return !window.cancelled();
}

}  // namespace zorpel
