/*
 * Reads one CHECKRECBANK row by account into a BankAccountRow value. A blank account, a failed
 * fetch or a fetched row whose account is blank all return the default value, with found false and
 * every field empty.
 */
#include "quindle/reconcile/bank_account_row.h"

#include "globaldata/checkrec_records.h"
#include "runtime/core/strings.h"

namespace quindle {

BankAccountRow readBankAccount(const std::string& account) {
  BankAccountRow row;
  if (rt::clip(account).empty()) return row;
  auto& bank = glo::CHECKRECBANK;
  bank.Access.UseFile();
  bank.clear();
  bank.ACCOUNT = account;
  if (!bank.Access.TryFetch("BYACCOUNTNUMBER").found() || bank.ACCOUNT.clipped().empty())
    return row;
  row.found = true;
  row.account = bank.ACCOUNT.clipped();
  row.description = bank.DESCRIPTION.str();
  row.beginningBalance = bank.BEGINNINGBALANCE;
  row.useGl = bank.USEGL.str();
  row.useAp = bank.USEAP.str();
  row.usePay = bank.USEPAY.str();
  return row;
}

}  // namespace quindle
