/*
 * Signs a user in by looking up the clipped code in QEVUSERS through PKUSERCODE and copying the
 * code and payroll flag into the suite globals.
 */
#include "globaldata/user_sign_in.h"

#include <stdexcept>
#include <string>

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/strings.h"
#include "runtime/data/data_errors.h"

namespace glo {

void signInUser(std::string_view userCode) {
  // Both globals are cleared first, so a blank code, an unknown user or a failed read all leave
  // nobody signed in.
  GLO_SECUSERPASSWORD = "";
  GLO_LIMITCRPAYACCT = "";
  const std::string code = rt::clip(userCode);
  if (code.empty()) return;
  QEVUSERS.clear();
  QEVUSERS.USERCODE = code;
  const rt::ReadResult read = QEVUSERS.Access.TryFetch("PKUSERCODE");
  if (read.failed()) throw std::runtime_error("QEVUSERS cannot be read: " + read.text());
  if (!read.found()) throw std::runtime_error("no user " + code + " in QEVUSERS");
  GLO_SECUSERPASSWORD = code;
  // The flag is clipped and upper-cased before the compare, so "y" restricts too.
  if (rt::upper(QEVUSERS.LIMITCRPAYACCT.clipped()) == "Y") GLO_LIMITCRPAYACCT = "Y";
}

}  // namespace glo
