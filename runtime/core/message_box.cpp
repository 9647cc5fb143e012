/*
 * Sends message boxes to a process-wide MessageBoxService held in a ServiceRegistry, falling back
 * to a headless service that prints to stderr. Both message() overloads build a MessageRequest and
 * replace its defaultButton with defaultAnswer() before calling show(). The service thus receives
 * the default the box would answer.
 */
#include "runtime/core/message_box.h"

#include <iostream>

#include "runtime/core/message_box_service.h"
#include "runtime/core/service_registry.h"

namespace rt {

namespace {

class HeadlessMessageBoxes : public MessageBoxService {
 public:
  int show(const MessageRequest& request) override {
    // The lock keeps lines printed from concurrent threads from interleaving.
    std::lock_guard lock(mutex_);
    std::cerr << "[" << request.title << "] " << request.text << '\n';
    return defaultAnswer(request);
  }

 private:
  std::mutex mutex_;
};

ServiceRegistry<MessageBoxService>& services() {
  // A function-local static builds the registry on first use.
  static ServiceRegistry<MessageBoxService> registry(
      sharedFallback<MessageBoxService, HeadlessMessageBoxes>());
  return registry;
}

std::shared_ptr<MessageBoxService> currentService() {
  return services().get();
}

// Splitting on '|': "A|B|C" gives {"A","B","C"}, "A|" gives {"A",""}, and an empty string gives
// one empty caption.
std::vector<std::string> splitCaptions(std::string_view captions) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t bar = captions.find('|', start);
    out.emplace_back(captions.substr(
        start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

}  // namespace

MessageBoxService::~MessageBoxService() = default;

void setMessageBoxService(std::shared_ptr<MessageBoxService> service) {
  services().set(std::move(service));
}

std::shared_ptr<MessageBoxService> messageBoxService() {
  return currentService();
}

int defaultAnswer(const MessageRequest& request) {
  if (!request.captions.empty()) {
    int n = static_cast<int>(request.captions.size());
    // A default outside 1..n falls back to 1; with three captions a default of 5 gives 1.
    return request.defaultButton >= 1 && request.defaultButton <= n ? request.defaultButton : 1;
  }
  if (request.defaultButton != 0 && (request.buttons & request.defaultButton))
    return request.defaultButton;
  // With no usable default the lowest set bit is used: Retry+Cancel gives Retry (16).
  for (int bit = 1; bit <= Button::Help; bit <<= 1)
    if (request.buttons & bit) return bit;
  // An empty button set answers Ok.
  return Button::Ok;
}

int message(std::string_view text, std::string_view title, Icon icon, int buttons,
            int defaultButton) {
  MessageRequest r;
  r.text = text;
  r.title = title;
  r.icon = icon;
  // Zero buttons means an Ok box.
  r.buttons = buttons == 0 ? Button::Ok : buttons;
  r.defaultButton = defaultButton;
  r.defaultButton = defaultAnswer(r);
  return currentService()->show(r);
}

int message(std::string_view text, std::string_view title, Icon icon, std::string_view captions,
            int defaultButton) {
  MessageRequest r;
  r.text = text;
  r.title = title;
  r.icon = icon;
  // Zero buttons marks a box that shows captions.
  r.buttons = 0;
  r.captions = splitCaptions(captions);
  r.defaultButton = defaultButton;
  r.defaultButton = defaultAnswer(r);
  return currentService()->show(r);
}

}  // namespace rt
