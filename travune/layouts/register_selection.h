#pragma once
// Which checks the register prints and how it orders and groups them: the check status and type
// tests, the view's filter, order and start position, the group key of each order, the end of a
// range, and the texts a check and a page heading show. One set of rules for all six layouts.
// Pure functions: safe from any thread.

#include <optional>
#include <string>

#include "travune/layouts/check_record.h"
#include "travune/layouts/register_choices.h"

namespace travune {

// The check's status is one the user ticked (outstanding, cleared, void).
bool passesStatus(const CheckRecord& check, const RegisterChoices& choices);
// The check's type is one the user ticked (computer, manual, direct deposit). A manual or
// direct-deposit flag that is blank reads as "N".
bool passesType(const CheckRecord& check, const RegisterChoices& choices);
// Both tests: the check prints.
inline bool printsCheck(const CheckRecord& check, const RegisterChoices& choices) {
  return passesStatus(check, choices) && passesType(check, choices);
}
// A printed check's amounts count in the totals unless it is void while outstanding or cleared
// checks are printed too.
bool amountsCount(const CheckRecord& check, const RegisterChoices& choices);

// The view: PA05CHECKHIST with its employee. Filter pieces bind MOD:State, MOD:PayEndFrom,
// MOD:PayEndTo, MOD:IssueDateFrom, MOD:IssueDateTo, MOD:EmployeeFrom and MOD:CashAccount.
std::string registerFilter(const RegisterChoices& choices);
std::string registerViewOrder(RegisterOrder order);

// The orders that group checks (and so print subtotals).
bool ordersInGroups(RegisterOrder order);
// The key of the group a check belongs to in a grouped order (payroll, department or employee).
std::string groupKey(RegisterOrder order, const CheckRecord& check);
// The check lies past the end of the order's range: the run ends before it.
bool pastRange(RegisterOrder order, const CheckRecord& check, const RegisterChoices& choices);
// The range of a grouped order names more than one value ("to" differs from "from").
bool rangeSpansGroups(RegisterOrder order, const RegisterChoices& choices);

// Page heading: the order's title with the state, bank and employee chosen (50 characters), and
// the pay ending or issue date range (38 characters).
std::string orderTitle(const RegisterChoices& choices);
std::string dateTitle(const RegisterChoices& choices);

// Texts of a check.
std::string lastFirst(const CheckRecord& check);           // "Last, First Middle", never cut
std::string stateTaxTitle(const CheckRecord& check);       // "State Tax OR:"
std::string localTaxTitle(const CheckRecord& check);       // "Local Tax 01:" or "Local Tax:"
std::string detailTypeText(const CheckRecord& check);      // "VOID", "Manual", "DirDep" or blank
std::string checkNumberCaption(const CheckRecord& check);  // "Check #:", "Void Check#:", ...
std::string oneLineTypeText(const CheckRecord& check);     // "Computer", "DirDep", "Manual"
std::string oneLineStatusText(const CheckRecord& check);   // "Outstand", "Cleared", "Void", blank

// Subtotal captions: the detailed layouts name the group ("PAYROLL BW1 TOTALS", key at its full
// width); the summary and one-line layouts show a fixed caption per order.
std::string namedSubtitle(RegisterOrder order, const std::string& payrollId,
                          const std::string& deptId, const std::string& empId);
std::string fixedSubtitle(RegisterOrder order);

// "VOID CHECKS: n", blank for none.
std::string voidTitle(long voidChecks);

}  // namespace travune
