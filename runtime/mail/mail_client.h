#pragma once
// The mail-client service: what the libraries call to hand a message to the user's mail program.
// Two operations:
//   compose  the message opens in the desktop mail program's compose window so the user reviews
//            and sends it (the mail launchers);
//   send     the message goes out without a compose window, through the system's mail submission
//            program (the statement e-mail run's system-mail path).
// The front end installs the real service (DesktopMailClient), tests and scripts a
// RecordingMailClient.
//
// Thread-safety: the installed service is swapped and read under a mutex; services themselves
// are called from any thread (see each class).

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/mail/mail_message.h"

namespace rt::mail {

class MailClient {
 public:
  virtual ~MailClient();
  // The address of the user's default mail account ("" when none is known).
  virtual std::string defaultAddress() = 0;
  virtual MailOutcome compose(const MailMessage& message) = 0;
  virtual MailOutcome send(const MailMessage& message) = 0;
};

// Installs the process-wide service; nullptr restores the default, a DesktopMailClient on the
// settings of the current data folder.
void setMailClient(std::shared_ptr<MailClient> client);
std::shared_ptr<MailClient> mailClient();

// Test and script service: records every message and answers from what it was told.
// Thread-safety: all members may be called from any thread (one internal mutex).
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
