/*
 * Fills the register from the payables and payroll check histories, payables first, through each
 * file's shared record buffer. Each read clears that buffer and positions it on the chosen order's
 * key. Each reader stops at the far end of that order's range. It skips checks on another account
 * or failing the status and type boxes, and maps stored letters to printed ones. sortRegister's
 * stable sort then orders the combined list, keeping a payables check ahead of a payroll check
 * with the same key.
 */
#include "quindle/register/register_selection.h"

#include <algorithm>
#include <tuple>

#include "globaldata/ap_records.h"
#include "globaldata/pa_records.h"
#include "quindle/payables_payee.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

// The last day the payables check-date key is started from when no date range is given.
constexpr rt::Date kLastDateOfRange = 90949;  // 31 December 2049

// A blank field gives ' ', which both histories count as outstanding.
char firstLetter(const std::string& clipped) {
  return clipped.empty() ? ' ' : clipped[0];
}

// With no status box checked every check is listed, whatever its status letter; a status box
// lists only the letters it names, so "M" and "X" only ever appear in an unfiltered register.
bool payablesStatusPasses(const RegisterCriteria& c, char status) {
  if (!c.anyStatus()) return true;
  if (status == 'C') return c.clearedChecks;
  if (status == 'V' || status == 'H') return c.voidChecks;
  if (status == 'O' || status == ' ') return c.outstandingChecks;
  return false;
}

bool payablesTypePasses(const RegisterCriteria& c, char type) {
  if (!c.anyType()) return true;
  if (type == 'C' || type == 'N') return c.computerChecks;
  if (type == 'M' || type == 'D') return c.manualChecks;
  // A type letter other than C, N, M and D, such as 'P', passes whichever type boxes are checked.
  return true;
}

void readPayables(const RegisterCriteria& c, RegisterEntries& out) {
  auto& chk = glo::AP06CHECKHISTORY;
  chk.clear();
  const char* key = "FKVENDCODEBANKACCOUNTCHECKNO";
  switch (c.order) {
    case RegisterOrder::PayeeCode:
      chk.VendCode = c.vendCodeFrom;
      break;
    case RegisterOrder::CheckNumber:  // high numbers first
      key = "AKCHECKNO";
      // This key is read from high to low, so the read starts at the range's upper end, or at
      // 999999999 with no range, and stops below checkFrom. For 101-103 it reads 103 and 101, then
      // stops at 100.
      chk.CheckNo = c.checkFrom != 0 ? c.checkTo : 999999999u;
      break;
    case RegisterOrder::CheckDate:  // late dates first
      key = "AKCHECKDATECHECKNO";
      // Same scheme for dates: start at dateTo, or at kLastDateOfRange with no range, and stop
      // below dateFrom.
      chk.CheckDate = c.dateFrom != 0 ? c.dateTo : kLastDateOfRange;
      break;
  }
  chk.Access.Set(key);
  // A blank From leaves the payee read open from the first key to the end; with a From, the read
  // stops past vendCodeTo.
  const bool vendRange = !rt::clip(c.vendCodeFrom).empty();
  while (chk.Access.TryNext().found()) {
    if (c.order == RegisterOrder::PayeeCode && vendRange &&
        rt::clip(chk.VendCode.str()) > rt::clip(c.vendCodeTo))
      break;
    if (c.order == RegisterOrder::CheckNumber && c.checkFrom != 0 && chk.CheckNo < c.checkFrom)
      break;
    if (c.order == RegisterOrder::CheckDate && c.dateFrom != 0 && chk.CheckDate < c.dateFrom) break;
    // Another account is skipped rather than ending the read, since no key begins with the bank
    // account.
    if (!rt::sameText(chk.BankAccount.str(), c.bank)) continue;
    const char status = firstLetter(chk.Status.clipped());
    const char type = firstLetter(chk.CheckType.clipped());
    if (!payablesStatusPasses(c, status) || !payablesTypePasses(c, type)) continue;
    RegisterEntry e;
    e.checkNo = chk.CheckNo;
    e.bankAccount = chk.BankAccount.str();
    e.checkDate = chk.CheckDate;
    e.checkType = payablesRegisterType(type);
    e.payeeCode = chk.VendCode.str();
    e.name = payablesPayee(rt::clip(e.payeeCode) == "NON-AP", chk.CheckAID, e.payeeCode);
    e.netAmount = chk.NetAmount;
    e.status = payablesRegisterStatus(status);
    out.push_back(std::move(e));
  }
}

void readPayroll(const RegisterCriteria& c, RegisterEntries& out) {
  auto& chk = glo::PA05CHECKHIST;
  chk.clear();
  const char* key = "AKEMPIDCHECKNO";
  switch (c.order) {
    case RegisterOrder::PayeeCode:
      chk.EmpID = c.vendCodeFrom;
      break;
    case RegisterOrder::CheckNumber:
      key = "AKCHECKNO";
      // Payroll keys are read upward: a zero checkFrom starts at the lowest number, and the read
      // stops past checkTo.
      chk.CheckNo = c.checkFrom;
      break;
    case RegisterOrder::CheckDate:
      key = "AKISSUEDATEEMPID";
      chk.CheckIssueDate = c.dateFrom;
      break;
  }
  chk.Access.Set(key);
  const bool vendRange = !rt::clip(c.vendCodeFrom).empty();
  while (chk.Access.TryNext().found()) {
    if (c.order == RegisterOrder::PayeeCode && vendRange &&
        rt::clip(chk.EmpID.str()) > rt::clip(c.vendCodeTo))
      break;
    if (c.order == RegisterOrder::CheckNumber && c.checkFrom != 0 && chk.CheckNo > c.checkTo) break;
    if (c.order == RegisterOrder::CheckDate && c.dateFrom != 0 && chk.CheckIssueDate > c.dateTo)
      break;
    if (!rt::sameText(chk.CashAccount.str(), c.bank)) continue;
    const char status = firstLetter(chk.CheckStatus.clipped());
    // A voided check is void whatever letter it carries, so it never counts as outstanding.
    const bool isVoid = chk.VoidCheckFlag.clipped() == "Y";
    // With a status box checked, a voided check passes only on the void box, 'C' only on cleared,
    // and 'O' or blank only on outstanding. Any other letter is dropped. Payroll 102 carries 'O'
    // but is voided, so the outstanding box leaves it out.
    if (c.anyStatus()) {
      bool passes = isVoid ? c.voidChecks
                           : (status == 'C' && c.clearedChecks) ||
                                 ((status == 'O' || status == ' ') && c.outstandingChecks);
      if (!passes) continue;
    }
    const bool manual = chk.ManualCheckFlag.clipped() == "Y";
    // Payroll has only a manual flag: 'Y' counts as manual, anything else as computer.
    if (c.anyType() && !(manual ? c.manualChecks : c.computerChecks)) continue;
    RegisterEntry e;
    e.checkNo = chk.CheckNo;
    e.bankAccount = chk.CashAccount.str();
    e.checkDate = chk.CheckIssueDate;
    e.checkType = manual ? 'M' : 'C';
    e.payeeCode = chk.EmpID.str();
    auto& emp = glo::PA02EMPLOYEE;
    emp.clear();
    emp.EmpID = e.payeeCode;
    // Gives "Last, First Middle", e.g. "Smith, Anna Marie". The name is left empty when no
    // employee record is found, and is not cut to the printed width.
    if (emp.Access.TryFetch("PKEMPLOYEEID").found())
      e.name = rt::clip(emp.LastName.str()) + ", " + rt::clip(emp.FirstName.str()) + " " +
               emp.MiddleName.clipped();
    e.netAmount = chk.NetAmount;
    e.status = isVoid ? 'V' : (status == ' ' ? 'O' : status);
    out.push_back(std::move(e));
  }
}

}  // namespace

// Any text other than the two exact ones after clipping, blank included, gives payee code order.
RegisterOrder registerOrderFrom(const std::string& text) {
  std::string t = rt::clip(text);
  if (t == "Check Number") return RegisterOrder::CheckNumber;
  if (t == "Check Date") return RegisterOrder::CheckDate;
  return RegisterOrder::PayeeCode;
}

char payablesRegisterType(char storedType) {
  if (storedType == 'C' || storedType == 'N') return 'C';
  if (storedType == 'P') return 'P';
  return 'M';
}

char payablesRegisterStatus(char storedStatus) {
  if (storedStatus == 'V' || storedStatus == 'H') return 'V';
  if (storedStatus == ' ') return 'O';
  return storedStatus;
}

RegisterEntries selectRegisterEntries(const RegisterCriteria& criteria) {
  RegisterEntries out;
  readPayables(criteria, out);
  readPayroll(criteria, out);
  return out;
}

void sortRegister(RegisterEntries& entries, RegisterOrder order) {
  // Ties keep their read order, so in number order payables 100 stays ahead of payroll 100,
  // printing "100OC 100OC".
  std::stable_sort(entries.begin(), entries.end(),
                   [order](const RegisterEntry& a, const RegisterEntry& b) {
                     switch (order) {
                       case RegisterOrder::PayeeCode:
                         return std::tie(a.payeeCode, a.checkNo) < std::tie(b.payeeCode, b.checkNo);
                       case RegisterOrder::CheckNumber:
                         return a.checkNo < b.checkNo;
                       case RegisterOrder::CheckDate:
                         return std::tie(a.checkDate, a.checkNo) < std::tie(b.checkDate, b.checkNo);
                     }
                     return false;
                   });
}

}  // namespace quindle
