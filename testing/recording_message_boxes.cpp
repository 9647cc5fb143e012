/*
 * Records each message-box request and answers from a queue of scripted answers, oldest first: a
 * raw value, or a caption matched after dropping '&' and upper-casing. An empty queue or an
 * unmatched caption gives the request's default answer.
 */
#include "testing/recording_message_boxes.h"

#include <string_view>
#include <utility>

namespace rt {

namespace {

std::string withoutAmpersands(std::string_view s) {
  std::string out;
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    // Upper-cases ASCII letters only, so "&No" and "no" both become "NO".
    if (c != '&') out += static_cast<char>(u >= 'a' && u <= 'z' ? u - 32 : u);
  }
  return out;
}

constexpr std::pair<int, const char*> kButtonNames[] = {
    {Button::Ok, "OK"},         {Button::Yes, "YES"},     {Button::No, "NO"},
    {Button::Abort, "ABORT"},   {Button::Retry, "RETRY"}, {Button::Ignore, "IGNORE"},
    {Button::Cancel, "CANCEL"}, {Button::Help, "HELP"}};

}  // namespace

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
  // Recorded before any answer is taken, so boxes answered by default still appear in requests().
  requests_.push_back(request);
  if (answers_.empty()) return defaultAnswer(request);
  Answer a = std::move(answers_.front());
  answers_.pop_front();
  if (!a.byCaption) return a.value;
  std::string wanted = withoutAmpersands(a.caption);
  if (!request.captions.empty()) {
    // Positions are 1-based: captions {"&Save", "Do&n't save"} answered with "don't save" give 2.
    for (size_t i = 0; i < request.captions.size(); ++i)
      if (withoutAmpersands(request.captions[i]) == wanted) return static_cast<int>(i) + 1;
  } else {
    // Only buttons the box shows can match, since `buttons` is a set of Button flags.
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
