#pragma once
// The message box service tests install: records every request and answers from a queue; an
// unanswered box gets its default.
// Thread-safety: all members may be called from any thread (one internal mutex).

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/core/message_box.h"

namespace rt {

class RecordingMessageBoxes : public MessageBoxService {
 public:
  // Queues an answer: a Button value, or a caption position for boxes with captions.
  void answer(int value);
  // Queues an answer by caption text ("No", "&No", "Cancel"), matched ignoring '&' and case against
  // the box's captions, or against the standard button names for boxes without captions.
  void answerCaption(std::string caption);

  int show(const MessageRequest& request) override;

  std::vector<MessageRequest> requests() const;
  size_t pendingAnswers() const;

 private:
  struct Answer {
    int value = 0;
    std::string caption;
    bool byCaption = false;
  };
  mutable std::mutex mutex_;
  std::deque<Answer> answers_;
  std::vector<MessageRequest> requests_;
};

}  // namespace rt
