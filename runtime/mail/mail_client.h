#pragma once
// The mail-client service: what the libraries call to hand a message to the user's mail program.
// Two operations:
//   compose  the message opens in the desktop mail program's compose window so the user reviews
//            and sends it (the mail launchers);
//   send     the message goes out without a compose window, through the system's mail submission
//            program (the statement e-mail run's system-mail path).
// The front end installs the real service (DesktopMailClient); tests install a recording one.
//
// Thread-safety: the installed service is swapped and read under a mutex; services themselves
// are called from any thread (see each class).

#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
