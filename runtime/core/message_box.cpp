#include "runtime/core/message_box.h"

#include <iostream>

#include "runtime/core/service_registry.h"

namespace rt {

namespace {

class HeadlessMessageBoxes : public MessageBoxService {
 public:
  int show(const MessageRequest& request) override {
    std::lock_guard lock(mutex_);
    std::cerr << "[" << request.title << "] " << request.text << '\n';
    return defaultAnswer(request);
  }

 private:
  std::mutex mutex_;
};

ServiceRegistry<MessageBoxService>& services() {
  static ServiceRegistry<MessageBoxService> registry(sharedFallback<MessageBoxService, HeadlessMessageBoxes>());
  return registry;
}

std::shared_ptr<MessageBoxService> currentService() { return services().get(); }

std::string withoutAmpersands(std::string_view s) {
  std::string out;
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c != '&') out += static_cast<char>(u >= 'a' && u <= 'z' ? u - 32 : u);
  }
  return out;
}

std::vector<std::string> splitCaptions(std::string_view captions) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t bar = captions.find('|', start);
    out.emplace_back(captions.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

constexpr std::pair<int, const char*> kButtonNames[] = {
    {Button::Ok, "OK"},         {Button::Yes, "YES"},       {Button::No, "NO"},         {Button::Abort, "ABORT"},
    {Button::Retry, "RETRY"},   {Button::Ignore, "IGNORE"}, {Button::Cancel, "CANCEL"}, {Button::Help, "HELP"}};

}  // namespace

MessageBoxService::~MessageBoxService() = default;

void setMessageBoxService(std::shared_ptr<MessageBoxService> service) { services().set(std::move(service)); }

int defaultAnswer(const MessageRequest& request) {
  if (!request.captions.empty()) {
    int n = static_cast<int>(request.captions.size());
    return request.defaultButton >= 1 && request.defaultButton <= n ? request.defaultButton : 1;
  }
  if (request.defaultButton != 0 && (request.buttons & request.defaultButton)) return request.defaultButton;
  for (int bit = 1; bit <= Button::Help; bit <<= 1)
    if (request.buttons & bit) return bit;
  return Button::Ok;
}

int message(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton) {
  MessageRequest r;
  r.text = text;
  r.title = title;
  r.icon = icon;
  r.buttons = buttons == 0 ? Button::Ok : buttons;
  r.defaultButton = defaultButton;
  r.defaultButton = defaultAnswer(r);
  return currentService()->show(r);
}

int message(std::string_view text, std::string_view title, Icon icon, std::string_view captions, int defaultButton) {
  MessageRequest r;
  r.text = text;
  r.title = title;
  r.icon = icon;
  r.buttons = 0;
  r.captions = splitCaptions(captions);
  r.defaultButton = defaultButton;
  r.defaultButton = defaultAnswer(r);
  return currentService()->show(r);
}

void RecordingMessageBoxes::answer(int value) {
  std::lock_guard lock(mutex_);
  answers_.push_back({value, {}, false});
}

void RecordingMessageBoxes::answerCaption(std::string caption) {
  std::lock_guard lock(mutex_);
  answers_.push_back({0, std::move(caption), true});
}

int RecordingMessageBoxes::show(const MessageRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
  if (answers_.empty()) return defaultAnswer(request);
  Answer a = std::move(answers_.front());
  answers_.pop_front();
  if (!a.byCaption) return a.value;
  std::string wanted = withoutAmpersands(a.caption);
  if (!request.captions.empty()) {
    for (size_t i = 0; i < request.captions.size(); ++i)
      if (withoutAmpersands(request.captions[i]) == wanted) return static_cast<int>(i) + 1;
  } else {
    for (auto [value, name] : kButtonNames)
      if ((request.buttons & value) && wanted == name) return value;
  }
  // A scripted caption the box does not offer is a test mistake: answer what nobody chose.
  return defaultAnswer(request);
}

std::vector<MessageRequest> RecordingMessageBoxes::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t RecordingMessageBoxes::pendingAnswers() const {
  std::lock_guard lock(mutex_);
  return answers_.size();
}

}  // namespace rt
