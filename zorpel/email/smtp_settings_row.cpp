#include "zorpel/email/smtp_settings_row.h"

#include "globaldata/system_records.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"

namespace zorpel {

SmtpSettingsRow readSmtpSettingsRow(const std::string& name) {
  SmtpSettingsRow row;
  row.name = rt::clip(name);
  // The row as it is now: reads this thread left open hold an older view of the data, in which a
  // change made since would not show.
  rt::Database::endOpenReads();
  auto& f = glo::SMTPSETTINGS;
  f.Access.Open();
  f.clear();
  f.SMTPNAME = row.name;
  if (f.Access.TryFetch("PKSMTPNAME").found()) {
    row.server = f.SERVER.clipped();
    row.port = static_cast<int>(f.PORT);
    row.sslFlag = f.SSLFLAG.clipped();
    row.userName = f.USERNAME.clipped();
    row.fromAddress = f.FROMADDRESS.clipped();
    row.passwordRequired = f.PASSWORDREQUIRED.clipped();
  }
  f.Access.Close();
  return row;
}

}  // namespace zorpel
