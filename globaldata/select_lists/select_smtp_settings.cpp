/*
 * Declares one select list over SMTPSETTINGS in its PKSMTPNAME key, starting from SMTPNAME, with
 * four columns. PORT is shown with a numeric picture and the other three as strings.
 */
#include "globaldata/select_lists/select_smtp_settings.h"

#include "globaldata/select_lists/select_list.h"
#include "globaldata/system_records.h"

namespace glo {

void BROWSESMTP01SETTINGS() {
  RunSelectList({"BROWSESMTP01SETTINGS",
                 "Select SMTP Settings",
                 &SMTPSETTINGS,
                 "PKSMTPNAME",
                 "SMTPNAME",
                 {{"SMTPNAME", "Name", 60, "@s15"},
                  {"SERVER", "Server", 120, "@s40"},
                  {"PORT", "Port", 30, "@n5"},
                  {"FROMADDRESS", "From Address", 120, "@s40"}}});
}

}  // namespace glo
