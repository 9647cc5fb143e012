/*
 * Decides the bank account rules from record values: a flag is on only when its clipped text is
 * non-empty and reads as the number 1, and payroll checks fetch the account's CHECKRECBANK row by
 * account number.
 */
#include "quindle/accounts/bank_account_flags.h"

#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "runtime/core/strings.h"

namespace quindle {

bool flagIsOn(const rt::Value& flag) {
  const std::string text = rt::clip(flag.toString());
  // Examples: " 1" clips to "1" and is on; "", "0" and " " are off.
  return !text.empty() && rt::Value(text).toDecimal() == rt::Decimal(1);
}

bool payrollRestricted() {
  return rt::upper(glo::GLO_LIMITCRPAYACCT.clipped()) == "Y";
}

bool accountIncludesPayroll(const std::string& account) {
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = account;
  if (glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER") != 0) return false;
  return flagIsOn(glo::CHECKRECBANK.get("USEPAY"));
}

}  // namespace quindle
