/*
 * Decides which checks a register selects and builds the texts it prints. registerFilter and
 * registerViewOrder produce expressions over PACH:, PAEMP: and MOD: names for the view
 * CheckRecords builds. pastRange ends the data at the first check beyond the range's upper bound;
 * the lower bound comes from the start values. The remaining functions give group keys, captions,
 * headings and subtitles, each cut to a fixed width.
 */
#include "travune/layouts/register_selection.h"

#include <cctype>

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"

namespace travune {

namespace {

bool isYes(char c) {
  return c == 'Y';
}
// A flag that says "no": 'N' (either case) or left blank.
bool isNo(char c) {
  return c == 'N' || c == 'n' || c == ' ' || c == '\0';
}

// Gives exactly width characters, truncating or padding with blanks: "7" at width 2 becomes "7 ",
// and "ABC" becomes "AB".
std::string padded(const std::string& text, size_t width) {
  std::string s = text.substr(0, std::min(text.size(), width));
  s.resize(width, ' ');
  return s;
}

// Only shortens; text shorter than width is returned unchanged.
std::string cut(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

std::string d1(rt::Date date) {
  return rt::Picture::parse("@d1").format(rt::Value(date));
}

}  // namespace

// A void check passes through ChkVoid whatever its status letter; other checks pass when their
// status, 'O' or 'C', is selected.
bool passesStatus(const CheckRecord& c, const RegisterChoices& m) {
  return (c.CheckStatus == 'O' && isYes(m.ChkOut)) || (c.CheckStatus == 'C' && isYes(m.ChkClear)) ||
         (c.isVoid() && isYes(m.ChkVoid));
}

// Direct deposit counts only on a check that is not manual, so a check flagged both goes by ChkMan
// alone. A computer check needs both flags to read as no, so 'n' or blank qualifies but 'Y' in
// either does not.
bool passesType(const CheckRecord& c, const RegisterChoices& m) {
  const bool manual = c.ManualCheckFlag == 'Y';
  return (c.DirectDepositFlag == 'Y' && isYes(m.ChkDirDep) && !manual) ||
         (manual && isYes(m.ChkMan)) ||
         (isYes(m.ChkComp) && isNo(c.ManualCheckFlag) && isNo(c.DirectDepositFlag));
}

// A void check's amounts count only when neither outstanding nor cleared checks are selected, as
// in a run of void checks alone.
bool amountsCount(const CheckRecord& c, const RegisterChoices& m) {
  return !c.isVoid() || (!isYes(m.ChkOut) && !isYes(m.ChkClear));
}

// The pieces are joined with AND, and the result is empty when no condition applies. Date ranges
// apply only when their From date is set. For example, State "MI" in check number order with
// ChkVoid 'Y' and no cash account gives just "(PACH:StateCode = MOD:State)".
std::string registerFilter(const RegisterChoices& m) {
  const RegisterOrder order = m.order();
  std::string filter;
  auto add = [&](const char* piece) {
    if (!filter.empty()) filter += " AND ";
    filter += piece;
  };
  if (!rt::clip(m.State).empty()) add("(PACH:StateCode = MOD:State)");
  if (m.PayEndFrom != 0)
    add("(PACH:PeriodEndDate >= MOD:PayEndFrom AND PACH:PeriodEndDate <= MOD:PayEndTo)");
  if (m.IssueDateFrom != 0)
    add("(PACH:CheckIssueDate >= MOD:IssueDateFrom AND PACH:CheckIssueDate <= MOD:IssueDateTo)");
  if (order != RegisterOrder::CheckNumber) add("(PACH:EmpID <> '|VOIDMASK')");
  if (order == RegisterOrder::IssueDate && !rt::clip(m.EmployeeFrom).empty())
    add("(PACH:EmpID = MOD:EmployeeFrom)");
  if (!isYes(m.ChkVoid)) add("(PACH:VoidCheckFlag <> 'Y')");
  if (!rt::clip(m.CashAccount).empty()) add("(PACH:CashAccount = MOD:CashAccount)");
  return filter;
}

// Every field sorts ascending ('+'); the final return covers a value outside the listed orders.
std::string registerViewOrder(RegisterOrder order) {
  switch (order) {
    case RegisterOrder::PayrollId:
      return "+PACH:PayrollID,+PACH:CheckNo";
    case RegisterOrder::DeptCheck:
      return "+PACH:MainDeptID,+PACH:CheckNo";
    case RegisterOrder::DeptLastName:
      return "+PACH:MainDeptID,+PAEMP:LastName,+PAEMP:EmpID";
    case RegisterOrder::EmployeeId:
      return "+PACH:EmpID,+PACH:CheckNo";
    case RegisterOrder::LastName:
      return "+PAEMP:LastName,+PAEMP:EmpID,+PACH:CheckNo";
    case RegisterOrder::CheckNumber:
      return "+PACH:CheckNo";
    case RegisterOrder::IssueDate:
      return "+PACH:CheckIssueDate";
  }
  return "+PACH:CheckNo";
}

// Matches groupKey, which gives an empty key for these two orders.
bool ordersInGroups(RegisterOrder order) {
  return order != RegisterOrder::CheckNumber && order != RegisterOrder::IssueDate;
}

std::string groupKey(RegisterOrder order, const CheckRecord& c) {
  switch (order) {
    case RegisterOrder::PayrollId:
      return rt::clip(c.PayrollID);
    case RegisterOrder::DeptCheck:
    case RegisterOrder::DeptLastName:
      return rt::clip(c.MainDeptID);
    case RegisterOrder::EmployeeId:
    case RegisterOrder::LastName:
      return rt::clip(c.EmpID);
    default:
      return {};
  }
}

// String bounds compare clipped values, and a blank To means no end. Because values are compared
// as text, LastNameTo "M" puts "Martin" past the range, while "M" itself is inside it. The issue
// date bound is tested only when IssueDateFrom is set.
bool pastRange(RegisterOrder order, const CheckRecord& c, const RegisterChoices& m) {
  auto beyond = [](const std::string& value, const std::string& to) {
    const std::string end = rt::clip(to);
    return !end.empty() && rt::clip(value) > end;
  };
  switch (order) {
    case RegisterOrder::PayrollId:
      return beyond(c.PayrollID, m.PayTo);
    case RegisterOrder::DeptCheck:
    case RegisterOrder::DeptLastName:
      return beyond(c.MainDeptID, m.DeptTo);
    case RegisterOrder::EmployeeId:
      return beyond(c.EmpID, m.EmployeeTo);
    case RegisterOrder::LastName:
      return beyond(c.LastName, m.LastNameTo);
    case RegisterOrder::CheckNumber:
      return m.CheckTo != 0 && c.CheckNo > m.CheckTo;
    case RegisterOrder::IssueDate:
      return m.IssueDateFrom != 0 && c.CheckIssueDate > m.IssueDateTo;
  }
  return false;
}

// Compares clipped bounds: PayFrom "BW1" with PayTo "BW1" gives false, and two blank bounds also
// give false.
bool rangeSpansGroups(RegisterOrder order, const RegisterChoices& m) {
  switch (order) {
    case RegisterOrder::PayrollId:
      return rt::clip(m.PayTo) != rt::clip(m.PayFrom);
    case RegisterOrder::DeptCheck:
    case RegisterOrder::DeptLastName:
      return rt::clip(m.DeptTo) != rt::clip(m.DeptFrom);
    case RegisterOrder::EmployeeId:
      return rt::clip(m.EmployeeTo) != rt::clip(m.EmployeeFrom);
    case RegisterOrder::LastName:
      return rt::clip(m.LastNameTo) != rt::clip(m.LastNameFrom);
    default:
      return false;
  }
}

// Each addition clips the title so far, appends to it, and cuts the result back to 50 characters.
std::string orderTitle(const RegisterChoices& m) {
  std::string title;
  switch (m.order()) {
    case RegisterOrder::PayrollId:
      title = "Payroll Order";
      break;
    case RegisterOrder::DeptCheck:
      title = "Dept/Check# Order";
      break;
    case RegisterOrder::DeptLastName:
      title = "Dept/Last Name Order";
      break;
    case RegisterOrder::EmployeeId:
      title = "Employee ID Order";
      break;
    case RegisterOrder::LastName:
      title = "Last Name Order";
      break;
    case RegisterOrder::CheckNumber:
      title = "Check Number Order";
      break;
    case RegisterOrder::IssueDate:
      title = "Check Issue Date Order";
      break;
  }
  if (!rt::clip(m.State).empty()) title = cut(rt::clip(title) + " / State: " + m.State, 50);
  if (!rt::clip(m.CashAccount).empty())
    title = cut(rt::clip(title) + " / Bank: " + m.CashAccount, 50);
  if (m.order() == RegisterOrder::IssueDate && !rt::clip(m.EmployeeFrom).empty())
    title = cut(rt::clip(title) + " / Employee: " + m.EmployeeFrom, 50);
  return rt::clip(title);
}

// When both ranges are set, the issue date range replaces the pay ending one.
std::string dateTitle(const RegisterChoices& m) {
  std::string title;
  if (m.PayEndFrom != 0) title = "Pay Ending Date: " + d1(m.PayEndFrom) + " - " + d1(m.PayEndTo);
  if (m.IssueDateFrom != 0)
    title = "Check Issue Date: " + d1(m.IssueDateFrom) + " - " + d1(m.IssueDateTo);
  return cut(title, 38);
}

std::string lastFirst(const CheckRecord& c) {
  return rt::clip(c.LastName) + ", " + rt::clip(c.FirstName) + " " + rt::clip(c.MiddleName);
}

// StateCode "MI" gives "State Tax MI:", exactly 13 characters; a blank code still leaves two
// blanks before the colon.
std::string stateTaxTitle(const CheckRecord& c) {
  return cut("State Tax " + padded(c.StateCode, 2) + ":", 13);
}

std::string localTaxTitle(const CheckRecord& c) {
  // A blank local code prints no padded code, only "Local Tax:".
  if (rt::clip(c.LocalCode).empty()) return "Local Tax:";
  return cut("Local Tax " + padded(c.LocalCode, 2) + ":", 13);
}

// Void is tested first, so a voided manual check shows "VOID".
std::string detailTypeText(const CheckRecord& c) {
  if (c.isVoid()) return "VOID";
  if (c.ManualCheckFlag == 'Y') return "Manual";
  if (c.DirectDepositFlag == 'Y') return "DirDep";
  return {};
}

std::string checkNumberCaption(const CheckRecord& c) {
  if (c.isVoid()) return "Void Check#:";
  if (c.ManualCheckFlag == 'Y') return "Manual Check#:";
  if (c.DirectDepositFlag == 'Y') return "Direct Deposit#:";
  return "Check #:";
}

// Void is not tested here; status is shown separately by oneLineStatusText.
std::string oneLineTypeText(const CheckRecord& c) {
  if (c.ManualCheckFlag == 'Y') return "Manual";
  if (c.DirectDepositFlag == 'Y') return "DirDep";
  return "Computer";
}

std::string oneLineStatusText(const CheckRecord& c) {
  switch (c.CheckStatus) {
    case 'O':
      return "Outstand";
    case 'C':
      return "Cleared";
    case 'V':
      return "Void";
    default:
      return {};
  }
}

// Employee "E001" padded to 9 gives "EMPLOYEE E001      TOTALS", exactly 25 characters; payroll
// "BW1" gives "PAYROLL BW1 TOTALS".
std::string namedSubtitle(RegisterOrder order, const std::string& payrollId,
                          const std::string& deptId, const std::string& empId) {
  switch (order) {
    case RegisterOrder::PayrollId:
      return cut("PAYROLL " + padded(payrollId, 3) + " TOTALS", 25);
    case RegisterOrder::DeptCheck:
    case RegisterOrder::DeptLastName:
      return cut("DEPARTMENT " + padded(deptId, 4) + " TOTALS", 25);
    case RegisterOrder::EmployeeId:
    case RegisterOrder::LastName:
      return cut("EMPLOYEE " + padded(empId, 9) + " TOTALS", 25);
    default:
      return {};
  }
}

std::string fixedSubtitle(RegisterOrder order) {
  switch (order) {
    case RegisterOrder::PayrollId:
      return "PAYROLL TOTALS:";
    case RegisterOrder::DeptCheck:
    case RegisterOrder::DeptLastName:
      return "DEPARTMENT TOTALS:";
    case RegisterOrder::EmployeeId:
      return "EMPLOYEE TOTALS:";
    case RegisterOrder::LastName:
      return "EMPLOYEE TOTALS";
    default:
      return {};
  }
}

// Zero void checks give an empty title, so no line is printed for them.
std::string voidTitle(long voidChecks) {
  return voidChecks == 0 ? std::string() : "VOID CHECKS: " + std::to_string(voidChecks);
}

}  // namespace travune
