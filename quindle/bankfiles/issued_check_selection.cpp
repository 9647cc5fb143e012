/*
 * Gathers the checks of one cash account and date range from the payables and payroll check
 * histories into IssuedCheck records. selectIssuedChecks appends the payables checks first, then
 * the payroll checks, and does not sort them; callers order them with sortByDateAndNumber. Each
 * walk clears a shared global record buffer and positions it on a key. It then stops at the first
 * record beyond the range, so it depends on that key's date order. Both walks apply the account,
 * direct-pay, void and check-number filters from IssuedCheckCriteria, and report each check taken
 * through the optional callback.
 */
#include "quindle/bankfiles/issued_check_selection.h"

#include "globaldata/ap_records.h"
#include "globaldata/pa_records.h"
#include "quindle/payables_payee.h"
#include "runtime/core/strings.h"

namespace quindle {

// Trailing blanks are clipped and the match is exact. Any other text, a blank one included, means
// both sources.
RecordsToWrite recordsToWriteFrom(std::string_view text) {
  std::string t = rt::clip(text);
  if (t == "AP Only") return RecordsToWrite::ApOnly;
  if (t == "PAY Only") return RecordsToWrite::PayOnly;
  return RecordsToWrite::ApAndPay;
}

bool includesPayables(RecordsToWrite what) {
  return what != RecordsToWrite::PayOnly;
}
bool includesPayroll(RecordsToWrite what) {
  return what != RecordsToWrite::ApOnly;
}

// The middle name is not clipped, and an empty first name leaves a leading blank before the middle
// name.
std::string payrollFirstPayee(std::string_view firstName, std::string_view middleName) {
  return rt::fit(rt::clip(firstName) + " " + std::string(middleName), 30);
}

namespace {

// Applies only under the CSV rules and only with a nonzero checkFrom, and both ends count as
// inside. A checkTo of 0 then rejects every nonzero number, so 501 to 0 takes nothing.
bool outsideCheckRange(const IssuedCheckCriteria& c, uint32_t number) {
  return c.csvRules && c.checkFrom != 0 && (number < c.checkFrom || number > c.checkTo);
}

void selectPayables(const IssuedCheckCriteria& c, IssuedChecks& out,
                    const std::function<void()>& taken) {
  auto& chk = glo::AP06CHECKHISTORY;
  chk.clear();
  chk.CheckDate = c.to;
  chk.CheckNo = 0;
  // Positioned on the to-date. The break below relies on dates descending from here.
  chk.Access.Set("AKCHECKDATECHECKNO");  // late dates first
  while (chk.Access.TryNext().found()) {
    if (chk.CheckDate < c.from) break;
    if (!rt::sameText(chk.BankAccount.str(), c.account)) continue;
    const std::string type = chk.CheckType.clipped();
    // A blank type gives ' ', which matches no excluded letter.
    const char typeLetter = type.empty() ? ' ' : type[0];
    if (c.excludeDirectPay && (typeLetter == 'P' || typeLetter == 'A')) continue;
    const std::string status = chk.Status.clipped();
    const bool isVoid = status == "V";
    if (c.csvRules) {
      // Applies only under the CSV rules; the text file takes every status, voids included.
      if (status == "M" || status == "X" || status == "H") continue;
      if (isVoid && !c.includeVoids) continue;
    }
    if (outsideCheckRange(c, chk.CheckNo)) continue;
    IssuedCheck check;
    check.checkNo = chk.CheckNo;
    check.amount = chk.NetAmount;
    check.issueDate = chk.CheckDate;
    check.isVoid = isVoid;
    const int32_t aid = chk.CheckAID;
    const std::string vendCode = chk.VendCode.str();
    // Payables checks fill only the first payee line; the second stays empty.
    check.payeeFirst =
        rt::fit(payablesPayee(writtenOutsidePayables(typeLetter), aid, vendCode), 30);
    out.push_back(std::move(check));
    if (taken) taken();
  }
}

void selectPayroll(const IssuedCheckCriteria& c, IssuedChecks& out,
                   const std::function<void()>& taken) {
  auto& chk = glo::PA05CHECKHIST;
  chk.clear();
  // Starts at the from-date with the lowest employee id and walks forward until a date passes the
  // to-date.
  chk.CheckIssueDate = c.from;
  chk.EmpID = "";
  chk.Access.Set("AKISSUEDATEEMPID");
  while (chk.Access.TryNext().found()) {
    if (chk.CheckIssueDate > c.to) break;
    if (!rt::sameText(chk.CashAccount.str(), c.account)) continue;
    if (c.excludeDirectPay && chk.DirectDepositFlag.clipped() == "Y") continue;
    const bool isVoid = chk.CheckStatus.clipped() == "V" || chk.VoidCheckFlag.clipped() == "Y";
    // Payroll checks have no status exclusions, only this void rule.
    if (c.csvRules && isVoid && !c.includeVoids) continue;
    if (outsideCheckRange(c, chk.CheckNo)) continue;
    IssuedCheck check;
    check.checkNo = chk.CheckNo;
    check.amount = chk.NetAmount;
    check.issueDate = chk.CheckIssueDate;
    check.isVoid = isVoid;
    auto& emp = glo::PA02EMPLOYEE;
    emp.clear();
    emp.EmpID = chk.EmpID.str();
    // When the employee is not found, both payee lines stay empty, but the check is still taken.
    if (emp.Access.TryFetch("PKEMPLOYEEID").found()) {
      check.payeeFirst = payrollFirstPayee(emp.FirstName.str(), emp.MiddleName.str());
      check.payeeSecond = rt::fit(emp.LastName.str(), 30);
    }
    out.push_back(std::move(check));
    if (taken) taken();
  }
}

}  // namespace

IssuedChecks selectIssuedChecks(const IssuedCheckCriteria& criteria,
                                const std::function<void()>& taken) {
  IssuedChecks out;
  if (includesPayables(criteria.what)) selectPayables(criteria, out, taken);
  if (includesPayroll(criteria.what)) selectPayroll(criteria, out, taken);
  return out;
}

}  // namespace quindle
