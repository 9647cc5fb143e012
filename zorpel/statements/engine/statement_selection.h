#pragma once
// Builds, from the statement choices, the customer view's order and filter, its start
// position, and the open-item view's order. Filter texts name bound variables only
// ("ARCUS:CustCode >= MOD:StartCustCode"); the values travel beside them in `bindings`, so a
// value with quotes or operators can never change the filter.
// Thread-safety: pure functions and value types, safe from any thread.

#include <map>
#include <string>
#include <string_view>

#include "runtime/core/value.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel {

struct CustomerSelection {
  std::string customerOrder;   // "ARCUS:CustCode"
  std::string customerFilter;  // conditions joined by " AND ", empty for all customers
  std::string startField;      // the first order field, positioned before reading forward
  std::string startValue;      // blank: start at the first customer in that order
  std::string openItemOrder;   // "+AROI:CustCode,+AROI:Invoice,+AROI:TransDate" or by date
  std::string openItemFilter;  // "AROI:TransDate <= MOD:StatementDate"
  bool orderKnown = true;      // false: an unknown order code fell back to customer code
  std::map<std::string, rt::Value> bindings;  // every name the filters may use, by name
};

// Every name the statement filters may use, bound by name: the statement date and the range
// variables, and "MOD:CustToPrint" when one customer is printed.
std::map<std::string, rt::Value> statementBindings(const StatementModule& choices,
                                                   const std::string* custToPrint = nullptr);

// The selection of a statement run over all customers in the chosen ranges.
CustomerSelection selectCustomers(const StatementModule& choices);
// The selection of exactly one customer (the e-mailed statement): no cycle, type or billing
// method condition. "MOD:CustToPrint" is bound beside the range variables.
CustomerSelection selectOneCustomer(const StatementModule& choices, std::string_view custCode);

// Order of a customer's items: 'D' by date, anything else by invoice.
std::string openItemOrderFor(char detailOrderCode);

}  // namespace zorpel
