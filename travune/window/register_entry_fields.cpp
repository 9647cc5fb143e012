// The check register window's range entries: the lookup behind each entry and button, and the
// choices' fields and dates the entries stand for.

#include "travune/window/register_entry_fields.h"

#include "globaldata/pa_records.h"
#include "runtime/core/strings.h"
#include "travune/window/register_window_def.h"

namespace travune::regwin {

// Maps an entry or its lookup button to one row: the file, key and field to browse, with a group
// number shared by each from/to pair. Returns nullptr for any other control. The table is static,
// so the returned pointer stays valid.
const Lookup* findLookup(int control) {
  static const Lookup lookups[] = {
      {kPayFrom, kPayFromLookup, 1, &glo::PA06PAYROLLHDR, "PKPAYROLLID", "PayrollID"},
      {kPayTo, kPayToLookup, 1, &glo::PA06PAYROLLHDR, "PKPAYROLLID", "PayrollID"},
      {kDeptFrom, kDeptFromLookup, 2, &glo::PA07DEPTLIST, "PKDEPTID", "DeptID"},
      {kDeptTo, kDeptToLookup, 2, &glo::PA07DEPTLIST, "PKDEPTID", "DeptID"},
      {kEmpFrom, kEmpFromLookup, 3, &glo::PA02EMPLOYEE, "PKEMPLOYEEID", "EmpID"},
      {kEmpTo, kEmpToLookup, 3, &glo::PA02EMPLOYEE, "PKEMPLOYEEID", "EmpID"},
      {kNameFrom, kNameFromLookup, 4, &glo::PA02EMPLOYEE, "IDXLASTNAME", "LastName"},
      {kNameTo, kNameToLookup, 4, &glo::PA02EMPLOYEE, "IDXLASTNAME", "LastName"},
      {kCheckFrom, kCheckFromLookup, 5, &glo::PA05CHECKHIST, "AKCHECKNO", "CheckNo"},
      {kCheckTo, kCheckToLookup, 5, &glo::PA05CHECKHIST, "AKCHECKNO", "CheckNo"},
      {kBank, kBankLookup, 6, &glo::PA01COMPANYBANK, "UKCASHACCOUNT", "CashAccount"},
      {kState, kStateLookup, 7, &glo::PA19STATELIST, "PKSTATECODE", "StateCode"},
  };
  // The first row whose entry or button equals the control is returned.
  for (const Lookup& l : lookups)
    if (control == l.entry || control == l.button) return &l;
  return nullptr;
}

// Reads the choice an entry stands for. The default branch returns State, which covers kState and
// any control not listed.
rt::Value lookupValue(const RegisterChoices& m, int control) {
  switch (control) {
    case kPayFrom:
      return m.PayFrom;
    case kPayTo:
      return m.PayTo;
    case kDeptFrom:
      return m.DeptFrom;
    case kDeptTo:
      return m.DeptTo;
    case kEmpFrom:
      return m.EmployeeFrom;
    case kEmpTo:
      return m.EmployeeTo;
    case kNameFrom:
      return m.LastNameFrom;
    case kNameTo:
      return m.LastNameTo;
    case kCheckFrom:
      // Check numbers go out as long long, so the Value holds a number rather than text.
      return static_cast<long long>(m.CheckFrom);
    case kCheckTo:
      return static_cast<long long>(m.CheckTo);
    case kBank:
      return m.CashAccount;
    default:
      return m.State;
  }
}

// Text entries are stored clipped. Check numbers take toInt cast to uint32_t, so a negative value
// wraps to a large number. As in lookupValue, any unlisted control writes State.
void setLookupValue(RegisterChoices& m, int control, const rt::Value& v) {
  switch (control) {
    case kPayFrom:
      m.PayFrom = rt::clip(v.toString());
      break;
    case kPayTo:
      m.PayTo = rt::clip(v.toString());
      break;
    case kDeptFrom:
      m.DeptFrom = rt::clip(v.toString());
      break;
    case kDeptTo:
      m.DeptTo = rt::clip(v.toString());
      break;
    case kEmpFrom:
      m.EmployeeFrom = rt::clip(v.toString());
      break;
    case kEmpTo:
      m.EmployeeTo = rt::clip(v.toString());
      break;
    case kNameFrom:
      m.LastNameFrom = rt::clip(v.toString());
      break;
    case kNameTo:
      m.LastNameTo = rt::clip(v.toString());
      break;
    case kCheckFrom:
      m.CheckFrom = static_cast<uint32_t>(v.toInt());
      break;
    case kCheckTo:
      m.CheckTo = static_cast<uint32_t>(v.toInt());
      break;
    case kBank:
      m.CashAccount = rt::clip(v.toString());
      break;
    default:
      m.State = rt::clip(v.toString());
      break;
  }
}

// For the two check-number entries, zero counts as blank. For the others, text that is empty after
// clipping does.
bool blankValue(const rt::Value& v, int control) {
  if (control == kCheckFrom || control == kCheckTo) return v.toInt() == 0;
  return rt::clip(v.toString()).empty();
}

// An entry and its calendar button map to the same date, so a date picked from the calendar lands
// in the field the entry shows. Returns nullptr for any other control.
rt::Date* dateOf(RegisterChoices& m, int control) {
  switch (control) {
    case kPayEndFrom:
    case kPayEndFromCalendar:
      return &m.PayEndFrom;
    case kPayEndTo:
    case kPayEndToCalendar:
      return &m.PayEndTo;
    case kIssueFrom:
    case kIssueFromCalendar:
      return &m.IssueDateFrom;
    case kIssueTo:
    case kIssueToCalendar:
      return &m.IssueDateTo;
    default:
      return nullptr;
  }
}

// The range test holds only while the pay-end entries and their calendar buttons have consecutive
// ids from kPayEndFrom to kPayEndToCalendar.
bool payEndControl(int control) {
  return control >= kPayEndFrom && control <= kPayEndToCalendar;
}

}  // namespace travune::regwin
