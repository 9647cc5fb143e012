#pragma once
// The mail-client service tests install: records every message and answers from what it was told.
// Thread-safety: all members may be called from any thread (one internal mutex).

#include <mutex>
#include <string>
#include <vector>

#include "runtime/mail/mail_client.h"

namespace rt::mail {

class RecordingMailClient : public MailClient {
 public:
  struct Call {
    enum class Kind { Compose, Send } kind = Kind::Compose;
    MailMessage message;
  };

  explicit RecordingMailClient(std::string defaultAddress = "me@example.com");

  // The next calls fail with this error number and text (0 makes them succeed again).
  void failWith(int errorNumber, std::string errorText);

  std::string defaultAddress() override;
  MailOutcome compose(const MailMessage& message) override;
  MailOutcome send(const MailMessage& message) override;

  std::vector<Call> calls() const;

 private:
  MailOutcome record(Call::Kind kind, const MailMessage& message);

  mutable std::mutex mutex_;
  std::string defaultAddress_;
  int errorNumber_ = 0;
  std::string errorText_;
  std::vector<Call> calls_;
};

}  // namespace rt::mail
