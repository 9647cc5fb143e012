/*
 * Decides whether the signed-in user may use a bank account under the payroll restriction; at an
 * account entry, a refusal shows its message, then blanks and reselects the entry.
 */
#include "quindle/payroll_restriction.h"

#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_account_flags.h"
#include "runtime/ui/window.h"

namespace quindle {

bool mayUseAccount(const std::string& account) {
  // Sign-in stores the restriction as "Y" or blank.
  if (glo::GLO_LIMITCRPAYACCT.clipped() != "Y") return true;
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = account;
  // An account with no CHECKRECBANK row is allowed here, so an unknown account such as 9999 passes
  // even for a restricted user.
  if (!glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found()) return true;
  return !flagIsOn(glo::CHECKRECBANK.get("USEPAY"));
}

bool refusedForPayroll(rt::ui::Window& w, int feq, std::string& account, rt::Icon icon) {
  if (mayUseAccount(account)) return false;
  rt::message(kPayrollRefusal, "Invalid Account", icon, rt::Button::Ok);
  account.clear();
  w.display(feq);
  w.select(feq);
  return true;
}

}  // namespace quindle
