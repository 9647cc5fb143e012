#pragma once
// The mail-client service: how the libraries hand a message to the user's mail program (the
// MailClient interface) and the process-wide service they reach it by (mailClient()).
// Two operations:
//   compose  the message opens in the desktop mail program's compose window so the user reviews
//            and sends it (the mail launchers);
//   send     the message goes out without a compose window, through the system's mail submission
//            program (the statement e-mail run's system-mail path).
// Unless a service is installed, every mailClient() call gets the real one (DesktopMailClient) on
// the settings of the data folder in use at that moment; tests install a recording one.
//
// Thread-safety: the installed service is swapped and read under a mutex; services themselves
// are called from any thread (see each class).

#include <memory>
#include <string>

#include "runtime/mail/mail_export.h"
#include "runtime/mail/mail_message.h"

namespace rt::mail {

class RT_MAIL_API MailClient {
 public:
  virtual ~MailClient();
  // The address of the user's default mail account ("" when none is known).
  virtual std::string defaultAddress() = 0;
  virtual MailOutcome compose(const MailMessage& message) = 0;
  virtual MailOutcome send(const MailMessage& message) = 0;
};

// Installs the process-wide service; nullptr restores the default, a DesktopMailClient on the
// settings of the current data folder.
RT_MAIL_API void setMailClient(std::shared_ptr<MailClient> client);
RT_MAIL_API std::shared_ptr<MailClient> mailClient();

}  // namespace rt::mail
