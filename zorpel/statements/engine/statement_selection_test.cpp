/*
 * Checks what selectCustomers and selectOneCustomer build: the order, filter, start and known flag
 * for each report order code, the join order of conditions, the open-item order per detail code,
 * and that quoted values reach only the bindings.
 */
#include "zorpel/statements/engine/statement_selection.h"

#include <gtest/gtest.h>

namespace zorpel {
namespace {

// Fills every range, so each case can show that only the chosen order's range enters the filter.
StatementModule rangesForEveryOrder() {
  StatementModule m;
  m.StartCustCode = "A100";
  m.EndCustCode = "M999";
  m.StartSortName = "ADAMS";
  m.EndSortName = "JONES";
  m.StartCustName = "Acme";
  m.EndCustName = "Zenith";
  m.StartZipCode = "10000";
  m.EndZipCode = "19999";
  return m;
}

TEST(StatementSelection, EveryOrderCodeFiltersOnlyItsOwnRange) {
  struct Case {
    char code;
    const char* order;
    const char* filter;
    const char* start;
    bool known;
  };
  // An unknown code gives customer-code order, an empty filter, a blank start and orderKnown
  // false.
  const Case cases[] = {
      {'C', "ARCUS:CustCode",
       "ARCUS:CustCode >= MOD:StartCustCode AND ARCUS:CustCode <= MOD:EndCustCode", "A100", true},
      {'S', "ARCUS:SortName",
       "ARCUS:SortName >= MOD:StartSortName AND ARCUS:SortName <= MOD:EndSortName", "ADAMS", true},
      {'N', "ARCUS:CustName",
       "ARCUS:CustName >= MOD:StartCustName AND ARCUS:CustName <= MOD:EndCustName", "Acme", true},
      {'Z', "ARCUS:BillZip",
       "ARCUS:BillZip >= MOD:StartZipCode AND ARCUS:BillZip <= MOD:EndZipCode", "10000", true},
      {'Q', "ARCUS:CustCode", "", "", false},
  };
  for (const Case& c : cases) {
    StatementModule m = rangesForEveryOrder();
    m.ReportOrderCode = c.code;
    const CustomerSelection s = selectCustomers(m);
    EXPECT_EQ(s.customerOrder, c.order) << c.code;
    EXPECT_EQ(s.customerFilter, c.filter) << c.code;
    EXPECT_EQ(s.startField, c.order) << c.code;
    EXPECT_EQ(s.startValue, c.start) << c.code;
    EXPECT_EQ(s.orderKnown, c.known) << c.code;
  }
}

// Conditions join as billing cycle, customer type, then billing method. StartCustCode without an
// end adds no range and leaves the start blank.
TEST(StatementSelection, ConditionsJoinInOrderAndBlankEndsAddNone) {
  StatementModule m;
  m.ReportOrderCode = 'C';
  m.StartCustCode = "A100";  // no end: no range, reading starts at the first customer
  m.StartBillingCycle = "01";
  m.EndBillingCycle = "05";
  m.StartCustType = "RT";
  m.EndCustType = "WH";
  m.OICust = 'Y';
  CustomerSelection s = selectCustomers(m);
  EXPECT_EQ(s.customerFilter,
            "ARCUS:BillingCycle >= MOD:StartBillingCycle AND ARCUS:BillingCycle <= "
            "MOD:EndBillingCycle AND ARCUS:CustomerType >= MOD:StartCustType AND "
            "ARCUS:CustomerType <= MOD:EndCustType AND ARCUS:BillMethod = 'O'");
  EXPECT_EQ(s.startValue, "");

  // Empty choices with BFCust alone give only the billing-method condition and the default
  // customer-code order.
  m = StatementModule{};
  m.BFCust = 'Y';
  EXPECT_EQ(selectCustomers(m).customerFilter, "ARCUS:BillMethod = 'B'");
  EXPECT_EQ(selectCustomers(m).customerOrder, "ARCUS:CustCode");
}

// 'I' orders items by invoice before date and 'D' by date before invoice; the date filter is the
// same for both.
TEST(StatementSelection, DetailOrderChoosesTheOpenItemOrder) {
  StatementModule m;
  m.DetailOrderCode = 'I';
  EXPECT_EQ(selectCustomers(m).openItemOrder, "+AROI:CustCode,+AROI:Invoice,+AROI:TransDate");
  m.DetailOrderCode = 'D';
  EXPECT_EQ(selectCustomers(m).openItemOrder, "+AROI:CustCode,+AROI:TransDate,+AROI:Invoice");
  EXPECT_EQ(selectCustomers(m).openItemFilter, "AROI:TransDate <= MOD:StatementDate");
}

// None of the quoted values appear in the filter text; each reaches the bindings unchanged, and
// the statement date binds as the integer 80000.
TEST(StatementSelection, ValuesWithQuotesAreBoundNeverSpliced) {
  StatementModule m;
  m.ReportOrderCode = 'N';
  m.StartCustName = "O'Brien";
  m.EndCustName = "Z' OR '1'='1";
  m.StartBillingCycle = "0\"";
  m.EndBillingCycle = "9'";
  m.StatementDate = 80000;
  const CustomerSelection s = selectCustomers(m);
  for (const char* value : {"O'Brien", "Z' OR", "0\"", "9'"})
    EXPECT_EQ(s.customerFilter.find(value), std::string::npos) << value;
  EXPECT_EQ(s.bindings.at("MOD:StartCustName").toString(), "O'Brien");
  EXPECT_EQ(s.bindings.at("MOD:EndCustName").toString(), "Z' OR '1'='1");
  EXPECT_EQ(s.bindings.at("MOD:EndBillingCycle").toString(), "9'");
  EXPECT_EQ(s.bindings.at("MOD:StatementDate").toInt(), 80000);

  // The one-customer filter stays a fixed equality; the quoted code appears only in the binding
  // and the start value.
  const CustomerSelection one = selectOneCustomer(m, "C'1");
  EXPECT_EQ(one.customerFilter, "ARCUS:CustCode = MOD:CustToPrint");
  EXPECT_EQ(one.bindings.at("MOD:CustToPrint").toString(), "C'1");
  EXPECT_EQ(one.startValue, "C'1");
}

}  // namespace
}  // namespace zorpel
