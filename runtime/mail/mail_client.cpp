#include "runtime/mail/mail_client.h"

#include "runtime/core/service_registry.h"
#include "runtime/mail/desktop_mail_client.h"

namespace rt::mail {

MailClient::~MailClient() = default;

namespace {
// Without an installed client each call gets a new desktop client, so that it reads the user's
// mail settings as they are now, with the OUTBOX/ of the data folder in use now.
ServiceRegistry<MailClient>& clients() {
  static ServiceRegistry<MailClient> registry(
      [] { return std::make_shared<DesktopMailClient>(DesktopMailSettings::load()); });
  return registry;
}
}  // namespace

void setMailClient(std::shared_ptr<MailClient> client) {
  clients().set(std::move(client));
}

std::shared_ptr<MailClient> mailClient() {
  return clients().get();
}

}  // namespace rt::mail
