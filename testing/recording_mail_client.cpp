/*
 * Stores every compose and send call under one mutex and answers each from the error the test last
 * set.
 */
#include "testing/recording_mail_client.h"

#include <utility>

namespace rt::mail {

RecordingMailClient::RecordingMailClient(std::string defaultAddress)
    : defaultAddress_(std::move(defaultAddress)) {}

void RecordingMailClient::failWith(int errorNumber, std::string errorText) {
  std::lock_guard lock(mutex_);
  errorNumber_ = errorNumber;
  errorText_ = std::move(errorText);
}

std::string RecordingMailClient::defaultAddress() {
  std::lock_guard lock(mutex_);
  return defaultAddress_;
}

MailOutcome RecordingMailClient::compose(const MailMessage& message) {
  return record(Call::Kind::Compose, message);
}
MailOutcome RecordingMailClient::send(const MailMessage& message) {
  return record(Call::Kind::Send, message);
}

// The outcome reflects the error set when the call came: error number 0 means handed over, with
// whatever text was last given.
MailOutcome RecordingMailClient::record(Call::Kind kind, const MailMessage& message) {
  std::lock_guard lock(mutex_);
  calls_.push_back({kind, message});
  MailOutcome outcome;
  outcome.handedOver = errorNumber_ == 0;
  outcome.errorNumber = errorNumber_;
  outcome.errorText = errorText_;
  return outcome;
}

std::vector<RecordingMailClient::Call> RecordingMailClient::calls() const {
  std::lock_guard lock(mutex_);
  // A copy, so a test can inspect it while other threads still call.
  return calls_;
}

}  // namespace rt::mail
