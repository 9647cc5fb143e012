/*
 * Turns the statement choices into a CustomerSelection: a binding map, the customer view's order,
 * a filter text naming only MOD: variables, a start position, and the open-item order and date
 * filter. selectCustomers picks one range by ReportOrderCode, then appends billing-cycle,
 * customer-type and billing-method conditions in that order. selectOneCustomer replaces all of
 * these with one equality on MOD:CustToPrint. Both take their bindings from statementBindings, so
 * every MOD: name their filters use has a value.
 */
#include "zorpel/statements/engine/statement_selection.h"

#include "runtime/core/strings.h"

namespace zorpel {

namespace {

// A string is blank when rt::clip leaves nothing of it.
bool isBlank(std::string_view s) {
  return rt::clip(s).empty();
}

}  // namespace

// Always binds the statement date and all twelve range ends, whatever the order code.
// MOD:CustToPrint is bound only when a customer pointer is given.
std::map<std::string, rt::Value> statementBindings(const StatementModule& m,
                                                   const std::string* custToPrint) {
  std::map<std::string, rt::Value> b;
  b["MOD:StatementDate"] = rt::Value(m.StatementDate);
  b["MOD:StartBillingCycle"] = rt::Value(m.StartBillingCycle);
  b["MOD:EndBillingCycle"] = rt::Value(m.EndBillingCycle);
  b["MOD:StartCustType"] = rt::Value(m.StartCustType);
  b["MOD:EndCustType"] = rt::Value(m.EndCustType);
  b["MOD:StartCustCode"] = rt::Value(m.StartCustCode);
  b["MOD:EndCustCode"] = rt::Value(m.EndCustCode);
  b["MOD:StartSortName"] = rt::Value(m.StartSortName);
  b["MOD:EndSortName"] = rt::Value(m.EndSortName);
  b["MOD:StartZipCode"] = rt::Value(m.StartZipCode);
  b["MOD:EndZipCode"] = rt::Value(m.EndZipCode);
  b["MOD:StartCustName"] = rt::Value(m.StartCustName);
  b["MOD:EndCustName"] = rt::Value(m.EndCustName);
  if (custToPrint) b["MOD:CustToPrint"] = rt::Value(*custToPrint);
  return b;
}

namespace {

// Appends a condition with the " AND " connector once one is there.
void addCondition(std::string& filter, const std::string& condition) {
  if (!filter.empty()) filter += " AND ";
  filter += condition;
}

// The field to order by, the MOD: names of its range ends, and pointers to those ends in the
// choices. Null names and pointers mean no range condition.
struct OrderRange {
  const char* field;
  const char* startName;
  const char* endName;
  const std::string* start;
  const std::string* end;
};

}  // namespace

// Only an exact 'D' gives date order; any other code, including 'd' or a blank, gives invoice
// order. Both orders lead with the customer code.
std::string openItemOrderFor(char detailOrderCode) {
  return detailOrderCode == 'D' ? "+AROI:CustCode,+AROI:TransDate,+AROI:Invoice"
                                : "+AROI:CustCode,+AROI:Invoice,+AROI:TransDate";
}

CustomerSelection selectCustomers(const StatementModule& m) {
  CustomerSelection s;
  s.bindings = statementBindings(m);
  s.openItemOrder = openItemOrderFor(m.DetailOrderCode);
  // Leaves out items dated after the statement date.
  s.openItemFilter = "AROI:TransDate <= MOD:StatementDate";

  // The default used for unknown order codes: customer-code order with no range.
  OrderRange range{"ARCUS:CustCode", nullptr, nullptr, nullptr, nullptr};
  switch (m.ReportOrderCode) {
    case 'C':
      range = {"ARCUS:CustCode", "MOD:StartCustCode", "MOD:EndCustCode", &m.StartCustCode,
               &m.EndCustCode};
      break;
    case 'S':
      range = {"ARCUS:SortName", "MOD:StartSortName", "MOD:EndSortName", &m.StartSortName,
               &m.EndSortName};
      break;
    case 'N':
      range = {"ARCUS:CustName", "MOD:StartCustName", "MOD:EndCustName", &m.StartCustName,
               &m.EndCustName};
      break;
    case 'Z':
      range = {"ARCUS:BillZip", "MOD:StartZipCode", "MOD:EndZipCode", &m.StartZipCode,
               &m.EndZipCode};
      break;
    // Keeps the customer-code default and flags the fallback, for example for 'Q'.
    default:
      s.orderKnown = false;
      break;
  }
  s.customerOrder = range.field;
  s.startField = range.field;
  // The range applies only when its end is non-blank. A start without an end adds no condition and
  // leaves startValue blank, so reading starts at the first customer.
  if (range.end && !isBlank(*range.end)) {
    addCondition(s.customerFilter, std::string(range.field) + " >= " + range.startName + " AND " +
                                       range.field + " <= " + range.endName);
    // Positions the view at the range start; a blank start with a set end starts at the first
    // customer.
    s.startValue = *range.start;
  }
  // Like the order range, the cycle and type conditions depend only on the end value being
  // non-blank.
  if (!isBlank(m.EndBillingCycle))
    addCondition(s.customerFilter,
                 "ARCUS:BillingCycle >= MOD:StartBillingCycle AND "
                 "ARCUS:BillingCycle <= MOD:EndBillingCycle");
  if (!isBlank(m.EndCustType))
    addCondition(s.customerFilter,
                 "ARCUS:CustomerType >= MOD:StartCustType AND "
                 "ARCUS:CustomerType <= MOD:EndCustType");
  // When both OICust and BFCust are 'Y', both conditions are appended.
  if (m.OICust == 'Y') addCondition(s.customerFilter, "ARCUS:BillMethod = 'O'");
  if (m.BFCust == 'Y') addCondition(s.customerFilter, "ARCUS:BillMethod = 'B'");
  return s;
}

CustomerSelection selectOneCustomer(const StatementModule& m, std::string_view custCode) {
  CustomerSelection s;
  // A named copy gives statementBindings a pointer that stays valid for the call.
  const std::string code(custCode);
  s.bindings = statementBindings(m, &code);
  s.openItemOrder = openItemOrderFor(m.DetailOrderCode);
  s.openItemFilter = "AROI:TransDate <= MOD:StatementDate";
  s.customerOrder = "ARCUS:CustCode";
  s.customerFilter = "ARCUS:CustCode = MOD:CustToPrint";
  s.startField = "ARCUS:CustCode";
  s.startValue = std::string(custCode);
  // The order is always customer code here, yet orderKnown still reports whether ReportOrderCode
  // was one of 'C', 'S', 'N' or 'Z'.
  s.orderKnown = m.ReportOrderCode == 'C' || m.ReportOrderCode == 'S' || m.ReportOrderCode == 'N' ||
                 m.ReportOrderCode == 'Z';
  return s;
}

}  // namespace zorpel
