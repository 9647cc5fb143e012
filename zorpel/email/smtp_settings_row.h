#pragma once
// One row of SMTPSETTINGS as the statement e-mail run uses it: where a statement goes and, when
// the row asks for a password, where the typed password goes. A row read once is the run's fixed
// target: the window names it to the user, the run sends only there, and a row that reads
// differently at a later send means the settings changed meanwhile (email_smtp_sender.h).
// Thread-safety: readSmtpSettingsRow uses the calling thread's record buffer of SMTPSETTINGS.

#include <string>

namespace zorpel {

struct SmtpSettingsRow {
  std::string name;  // the row's key, SMTPNAME
  std::string server, sslFlag, userName, fromAddress, passwordRequired;
  int port = 0;
  bool operator==(const SmtpSettingsRow&) const = default;
};

// The row named `name` as it is now (not as reads this thread left open saw the data), its texts
// clipped; a row that is not found reads with only its name.
SmtpSettingsRow readSmtpSettingsRow(const std::string& name);

}  // namespace zorpel
