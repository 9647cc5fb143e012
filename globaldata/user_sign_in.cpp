#include "globaldata/user_sign_in.h"

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/strings.h"

namespace glo {

void signInUser(std::string_view userCode) {
  GLO_SECUSERPASSWORD = std::string(userCode);
  GLO_LIMITCRPAYACCT = "";
  if (rt::clip(userCode).empty()) return;
  QEVUSERS.clear();
  QEVUSERS.USERCODE = std::string(userCode);
  if (QEVUSERS.Access.TryFetch("PKUSERCODE") != 0) return;
  if (rt::upper(QEVUSERS.LIMITCRPAYACCT.clipped()) == "Y") GLO_LIMITCRPAYACCT = "Y";
}

}  // namespace glo
