#include "runtime/mail/mail_client.h"

#include "runtime/core/service_registry.h"
#include "runtime/mail/desktop_mail_client.h"

namespace rt::mail {

MailClient::~MailClient() = default;

namespace {
// Without an installed client each call gets a new desktop client, so that it reads the
// settings of the data folder in use now.
ServiceRegistry<MailClient>& clients() {
  static ServiceRegistry<MailClient> registry(
      [] { return std::make_shared<DesktopMailClient>(DesktopMailSettings::load()); });
  return registry;
}
}  // namespace

void setMailClient(std::shared_ptr<MailClient> client) { clients().set(std::move(client)); }

std::shared_ptr<MailClient> mailClient() { return clients().get(); }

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

MailOutcome RecordingMailClient::compose(const MailMessage& message) { return record(Call::Kind::Compose, message); }
MailOutcome RecordingMailClient::send(const MailMessage& message) { return record(Call::Kind::Send, message); }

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
  return calls_;
}

}  // namespace rt::mail
