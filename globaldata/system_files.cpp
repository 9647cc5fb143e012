// Suite-wide files: companies, states, users and their action log, SMTP settings.
// No file here holds a password: users are named by their code, and the SMTP password is
// typed for each run and never stored.
#include "globaldata/dictionary.h"
#include "globaldata/schema_builders.h"

namespace glo::dict {

std::vector<rt::FileSchema> systemFiles() {
  return {
      {"MULCO",
       "MUL",
       {str("COCODE", 4), str("DESCRIP", 30), str("DATAFOLDER", 80)},
       {key("KEYCOCODE", "+COCODE", true, true)}},
      {"STATES",
       "ST",
       {str("STATECODE", 2), str("STATENAME", 16)},
       {key("PKSTATECODE", "+STATECODE", true, true),
        key("UKSTATENAME", "+STATENAME", true, true)}},
      {"QEVUSERS",
       "QUSERS",
       {str("USERCODE", 20), str("USERNAME", 40), str("EMAILADDRESS", 50), str("ACTIVEFLAG", 1),
        str("LIMITCRPAYACCT", 1)},
       {key("PKUSERCODE", "+USERCODE", true, true)}},
      {"QEVUSERACTIONS",
       "QACTS",
       {lng("ACTIONAID"), str("COMPANYCODE", 4), str("USERCODE", 20), str("MODULE", 2),
        str("ACTION", 30), str("REFERENCE", 8), str("DETAIL", 100), time("ACTIONTIME"),
        date("ACTIONDATE")},
       {primary("PKACTIONAID", "+ACTIONAID", true), key("BYDATETIME", "+ACTIONDATE,+ACTIONTIME"),
        key("BYUSERDATE", "+USERCODE,+ACTIONDATE", false, true)}},
      {"SMTPSETTINGS",
       "SMTP",
       {str("SMTPNAME", 15), str("SERVER", 100), ushrt("PORT"), str("SSLFLAG", 1),
        str("USERNAME", 100), str("FROMADDRESS", 100), str("PASSWORDREQUIRED", 1)},
       {key("PKSMTPNAME", "+SMTPNAME", true, true)}},
  };
}

}  // namespace glo::dict
