/*
 * Lists what the bank has not yet cleared for one account up to a period end, and saves that list
 * as the month's items in transit. gatherOutstandingItems reads the account's CHECKRECBANK row,
 * whose USEGL, USEAP and USEPAY flags decide which of the ledger, payables and payroll walks run.
 * Those walks share global record buffers and append to one OutstandingItems. saveItemsInTransit
 * writes that result into ZKCHECKRECINTRANSIT under the month text that transitPeriod builds.
 */
#include "quindle/outstanding_items.h"

#include <fmt/format.h>

#include <algorithm>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/pa_records.h"
#include "quindle/payables_payee.h"
#include "runtime/core/strings.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/database.h"
#include "runtime/data/transaction.h"

namespace quindle {

namespace {

// Positive lines are listed unless their source is CD or PY. Negative lines are listed only from
// the JE, J1 to J9 and CR journals, or from CD when payables is not used, since payables checks
// come from its own history. Zero lines are never listed. With useAp true, a CD line of -50.00 is
// left out.
bool listedLedgerLine(const rt::Decimal& amount, const std::string& source, bool useAp) {
  if (amount.sign() > 0) return source != "CD" && source != "PY";
  if (amount.sign() < 0) {
    if (source == "CD" && !useAp) return true;
    static const char* const journals[] = {"JE", "J1", "J2", "J3", "J4", "J5",
                                           "J6", "J7", "J8", "J9", "CR"};
    return std::any_of(std::begin(journals), std::end(journals),
                       [&](const char* s) { return source == s; });
  }
  return false;
}

void gatherDeposits(const std::string& account, rt::Date periodEnd, bool useAp,
                    OutstandingItems& out) {
  auto& dtl = glo::GL01;
  dtl.clear();
  dtl.ACCOUNT = account;
  dtl.Access.Set("BYACCTPOSTDATE");
  while (dtl.Access.TryNext().found() && rt::sameText(dtl.ACCOUNT.str(), account)) {
    // Lines dated after the period end are skipped without ending the walk.
    if (dtl.DATE > periodEnd) continue;
    const rt::Decimal amount = dtl.AMOUNT;
    if (!listedLedgerLine(amount, rt::clip(dtl.SOURCE.str()).substr(0, 3), useAp)) continue;
    // An X in RECONCILED marks a line the bank has cleared, so it is not outstanding.
    if (dtl.RECONCILED.clipped() == "X") continue;
    out.deposits.push_back({dtl.DATE, dtl.DESCRIPTION.str(), amount, dtl.CHECKNO});
    out.totalDeposits += amount;
  }
}

void gatherPayables(const std::string& account, rt::Date periodEnd, OutstandingItems& out) {
  auto& chk = glo::AP06CHECKHISTORY;
  chk.clear();
  chk.BankAccount = account;
  chk.CheckNo = 999999999u;
  chk.Access.Set("AKBANKACCOUNTCHECKNO");
  while (chk.Access.TryNext().found() && rt::sameText(chk.BankAccount.str(), account)) {
    // Only checks with a blank status count as outstanding.
    if (chk.CheckDate > periodEnd || !chk.Status.clipped().empty()) continue;
    const std::string type = chk.CheckType.clipped();
    const int32_t aid = chk.CheckAID;
    const std::string vendCode = chk.VendCode.str();
    TransitCheck c{chk.CheckNo, chk.CheckDate, "", chk.NetAmount};
    // An empty check type is passed as a blank, which writtenOutsidePayables treats as a payables
    // check.
    const bool outside = writtenOutsidePayables(type.empty() ? ' ' : type[0]);
    c.payee = rt::fit(payablesPayeeText(outside, aid, vendCode), 42);
    out.totalChecks += c.amount;
    out.checks.push_back(std::move(c));
  }
}

void gatherPayroll(const std::string& account, rt::Date periodEnd, OutstandingItems& out) {
  auto& chk = glo::PA05CHECKHIST;
  chk.clear();
  chk.CashAccount = account;
  chk.CheckNo = 0;
  chk.Access.Set("AKBANKACCTCHECKNUM");
  while (chk.Access.TryNext().found() && rt::sameText(chk.CashAccount.str(), account)) {
    const std::string status = chk.CheckStatus.clipped();
    // Payroll checks count when their status is blank or O. A missing employee leaves the clipped
    // employee id as the payee.
    if (chk.CheckIssueDate > periodEnd || !(status.empty() || status == "O")) continue;
    TransitCheck c{chk.CheckNo, chk.CheckIssueDate, "", chk.NetAmount};
    auto& emp = glo::PA02EMPLOYEE;
    emp.clear();
    emp.EmpID = chk.EmpID.str();
    c.payee = emp.Access.TryFetch("PKEMPLOYEEID").found()
                  ? emp.LastName.clipped() + ", " + emp.FirstName.clipped()
                  : chk.EmpID.clipped();
    c.payee = rt::fit(c.payee, 42);
    out.totalChecks += c.amount;
    out.checks.push_back(std::move(c));
  }
}

}  // namespace

OutstandingItems gatherOutstandingItems(const std::string& account, rt::Date periodEnd) {
  OutstandingItems out;
  auto& bank = glo::CHECKRECBANK;
  bank.clear();
  bank.ACCOUNT = account;
  // An unknown account is cleared to a blank row, so all its flags are off and nothing is
  // gathered.
  if (!bank.Access.TryFetch("BYACCOUNTNUMBER").found()) bank.clear();
  out.description = bank.DESCRIPTION.str();
  out.carried = bank.BEGINNINGBALANCE;
  const bool useGl = bank.USEGL.clipped() == "1";
  const bool useAp = bank.USEAP.clipped() == "1";
  const bool usePay = bank.USEPAY.clipped() == "1";
  if (useGl) gatherDeposits(account, periodEnd, useAp, out);
  if (useAp) gatherPayables(account, periodEnd, out);
  if (usePay) gatherPayroll(account, periodEnd, out);
  // stable_sort keeps payables checks before payroll checks that share a check number, and
  // otherwise keeps each source's walk order.
  std::stable_sort(
      out.checks.begin(), out.checks.end(),
      [](const TransitCheck& a, const TransitCheck& b) { return a.checkNo < b.checkNo; });
  return out;
}

std::string transitPeriod(rt::Date periodEnd) {
  // The year is padded to four digits and the month to two, so month 3 of year 2024 gives 202403.
  return fmt::format("{:04}{:02}", rt::yearOf(periodEnd), rt::monthOf(periodEnd));
}

bool saveItemsInTransit(const std::string& account, const std::string& period,
                        const OutstandingItems& items, std::string* why) {
  auto& row = glo::ZKCHECKRECINTRANSIT;
  try {
    // Any return before commit() leaves the transaction uncommitted, which the all-or-nothing
    // promise depends on. The deletes come first so the month is replaced, not merged.
    rt::Transaction transaction;
    row.clear();
    row.ACCOUNT = account;
    row.PERIOD = period;
    row.Access.Set("AKACCOUNTPERIODTYPEDATE");
    while (row.Access.TryNext().found() && rt::sameText(row.ACCOUNT.str(), account) &&
           rt::sameText(row.PERIOD.str(), period))
      if (row.Access.Delete() != 0) return false;
    for (const TransitDeposit& d : items.deposits) {
      row.clear();
      row.ACCOUNT = account;
      row.PERIOD = period;
      row.TYPE = "D";
      row.DATE = d.date;
      row.AMOUNT = d.amount;
      row.DESCRIPTION = d.description;
      // The deposit's reference is stored in the CHECKNO column as an int32.
      row.CHECKNO = static_cast<int32_t>(d.reference);
      if (row.Access.Insert() != 0) return false;
    }
    for (const TransitCheck& c : items.checks) {
      row.clear();
      row.ACCOUNT = account;
      row.PERIOD = period;
      row.TYPE = "C";
      row.DATE = c.date;
      row.AMOUNT = c.amount;
      row.CHECKNO = static_cast<int32_t>(c.checkNo);
      // The payee is cut to 40 characters for the row.
      row.PAYEE = rt::fit(c.payee, 40);
      if (row.Access.Insert() != 0) return false;
    }
    transaction.commit();
    return true;
  } catch (const rt::SqlError& e) {
    row.Access.report(rt::data_error::kDriver, e.what(), false, e.file());
    return false;
  } catch (const std::exception& e) {
    if (why) *why = e.what();
    return false;
  }
}

}  // namespace quindle
