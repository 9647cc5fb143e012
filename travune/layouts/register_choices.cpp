/*
 * Maps a report order text to a RegisterOrder, and holds the one RegisterChoices instance that
 * registerModule hands out.
 */
#include "travune/layouts/register_choices.h"

#include "runtime/core/strings.h"

namespace travune {

RegisterOrder registerOrder(const std::string& text) {
  const std::string t = rt::clip(text);
  if (t == "Employee ID") return RegisterOrder::EmployeeId;
  if (t == "Last Name") return RegisterOrder::LastName;
  if (t == "Check Number") return RegisterOrder::CheckNumber;
  if (t == "Dept/Check #") return RegisterOrder::DeptCheck;
  if (t == "Dept/Last Name") return RegisterOrder::DeptLastName;
  if (t == "Check Issue Date") return RegisterOrder::IssueDate;
  // Any text not listed ends here, "Payroll ID" included. The comparisons use rt::clip's result,
  // not the raw text.
  return RegisterOrder::PayrollId;
}

RegisterOrder RegisterChoices::order() const {
  return registerOrder(ReportOrder);
}

cmn::ModuleVariables<RegisterChoices>& registerModule() {
  // A function-local static, built on the first call; C++ makes that construction thread-safe, and
  // every later call returns the same object.
  static cmn::ModuleVariables<RegisterChoices> module;
  return module;
}

}  // namespace travune
