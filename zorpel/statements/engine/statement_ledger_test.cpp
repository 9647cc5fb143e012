/*
 * Exercises CustomerLedger through the order it is used in: construct it with LedgerSettings, call
 * readItems for one customer, call applyCredits, then inspect the CustomerStatement. Small helpers
 * build items for customer C1 and settings with a statement date of 1000, a last statement date of
 * 950 and periods 30/60/90/120. Other helpers compare the lines and the four aging buckets against
 * expected texts. The cases cover both detail orders, open-item, balance-forward and other billing
 * methods, the last-statement-date boundary, the period ends, over-large credits and the skip
 * rules; the skip test reads skip right after readItems.
 */
#include "zorpel/statements/engine/statement_ledger.h"

#include <gtest/gtest.h>

namespace zorpel {
namespace {

// Every text passed must parse, since the parse result is dereferenced directly.
rt::Decimal money(const char* text) {
  return *rt::Decimal::parse(text);
}

// The two dates are 50 days apart; the boundary test shows a balance-forward item dated on 950 is
// forwarded and one dated 951 is listed.
constexpr rt::Date kStatementDate = 1000;
constexpr rt::Date kLastStatementDate = 950;

OpenItem item(const char* invoice, char type, rt::Date date, const char* amount) {
  OpenItem i;
  i.CustCode = "C1";
  i.Invoice = invoice;
  i.Type = type;
  i.TransDate = date;
  i.Reference = "ref";
  i.Amount = money(amount);
  return i;
}

StatementCustomer customer(char method) {
  StatementCustomer c;
  c.CustCode = "C1";
  c.BillMethod = method;
  return c;
}

LedgerSettings settings(char detailOrder) {
  LedgerSettings s;
  s.statementDate = kStatementDate;
  s.lastStatementDate = kLastStatementDate;
  s.detailOrderCode = detailOrder;
  // Period ends in days, ascending: per the period-end test, 30 days or less is current, 31-60
  // bucket 1, 61-90 bucket 2, 91-120 bucket 3, over 120 bucket 4.
  s.aging.periods = {30, 60, 90, 120};
  return s;
}

struct ExpectedLine {
  const char* invoice;
  char last;
  const char* balance;
};

// ASSERT_EQ returns from this helper on a size mismatch, so the loop never indexes past either
// vector.
void expectLines(const CustomerStatement& st, const std::vector<ExpectedLine>& expected) {
  ASSERT_EQ(st.lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(st.lines[i].Invoice, expected[i].invoice) << "line " << i;
    EXPECT_EQ(st.lines[i].InvoiceLastLineFlag, expected[i].last) << "line " << i;
    EXPECT_EQ(st.lines[i].InvoiceBalance, money(expected[i].balance)) << "line " << i;
  }
}

// Failure messages number the buckets 1 to 4 while agingAmount is indexed 0 to 3.
void expectBuckets(const CustomerStatement& st, std::array<const char*, 4> expected) {
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(st.agingAmount[i], money(expected[i])) << "bucket " << i + 1;
}

TEST(StatementLedger, OpenItemCustomerInBothDetailOrders) {
  // Invoice A: 100 invoiced 100 days ago, 30 paid; B: 50 current; C: a credit memo alone.
  const std::vector<OpenItem> items = {item("A", '1', 900, "100.00"), item("A", '2', 950, "-30.00"),
                                       item("B", '1', 980, "50.00"), item("C", '3', 990, "-20.00")};
  CustomerLedger byInvoice(settings('I'));
  byInvoice.readItems(customer('O'), items);
  byInvoice.applyCredits();
  const CustomerStatement& st = byInvoice.statement();
  // By invoice only an invoice's last line carries its balance: A is 100 - 30 = 70, B 50, the lone
  // memo C -20, so the total due is 70 + 50 - 20 = 100.
  expectLines(st, {{"A", 'N', "0"}, {"A", 'Y', "70"}, {"B", 'Y', "50"}, {"C", 'Y', "-20"}});
  EXPECT_EQ(st.custDueTotal, money("100"));
  EXPECT_EQ(st.unappliedAmount, money("-20"));
  // A is 1000 - 900 = 100 days old, so its 70 ages into bucket 3; applying C's -20 credit leaves
  // 50 there, while B at 20 days is current.
  expectBuckets(st, {"0", "0", "50", "0"});
  EXPECT_FALSE(st.skip);

  CustomerLedger byDate(settings('D'));
  byDate.readItems(customer('O'), items);
  byDate.applyCredits();
  expectLines(byDate.statement(),
              {{"A", 'N', "100"}, {"A", 'Y', "70"}, {"B", 'Y', "120"}, {"C", 'Y', "100"}});
  expectBuckets(byDate.statement(), {"0", "0", "50", "0"});
}

TEST(StatementLedger, InterleavedInvoicesInDateOrderAgeEachRunByItsOwnDate) {
  // A's second run has only a finance charge: aged by that date, not by A's first invoice.
  const std::vector<OpenItem> items = {item("A", '1', 900, "100.00"), item("B", '1', 910, "40.00"),
                                       item("A", '8', 920, "10.00"), item("B", '2', 930, "-40.00")};
  CustomerLedger ledger(settings('D'));
  ledger.readItems(customer('O'), items);
  // Before credits B's payment is a run of its own and stays unapplied; bucket 2 holds B's 40 (90
  // days) plus A's finance charge 10 (80 days), and bucket 3 holds A's 100 (100 days).
  EXPECT_EQ(ledger.statement().unappliedAmount, money("-40"));
  expectBuckets(ledger.statement(), {"0", "50", "100", "0"});
  ledger.applyCredits();
  const CustomerStatement& st = ledger.statement();
  // Every run here has a single line, so each line is last, and date order gives running balances
  // 100, 140, 150, 110.
  expectLines(st, {{"A", 'Y', "100"}, {"B", 'Y', "140"}, {"A", 'Y', "150"}, {"B", 'Y', "110"}});
  // The -40 credit comes off bucket 3: 100 - 40 = 60.
  expectBuckets(st, {"0", "50", "60", "0"});
  EXPECT_EQ(st.custDueTotal, money("110"));
}

TEST(StatementLedger, BalanceForwardCustomerInBothDetailOrders) {
  const std::vector<OpenItem> items = {item("A", '1', 900, "100.00"), item("A", '2', 940, "-60.00"),
                                       item("B", '1', 960, "80.00"), item("B", '2', 970, "-10.00")};
  CustomerLedger byInvoice(settings('I'));
  byInvoice.readItems(customer('B'), items);
  byInvoice.applyCredits();
  const CustomerStatement& st = byInvoice.statement();
  // A's invoice and payment are both on or before 950, so 100 - 60 = 40 is forwarded; the paid
  // amount -70 is that -60 plus B's listed -10.
  EXPECT_EQ(st.balFwdAmount, money("40"));
  EXPECT_EQ(st.balFwdPaidAmount, money("-70"));
  expectLines(st, {{"B", 'N', "0"}, {"B", 'Y', "70"}});
  EXPECT_EQ(st.custDueTotal, money("110"));
  // B's 80 is 40 days old and stays in bucket 1; A's 100 at 100 days sits in bucket 3 less the -70
  // of payments, leaving 30; the amount due is 40 + 70 = 110.
  expectBuckets(st, {"80", "0", "30", "0"});

  CustomerLedger byDate(settings('D'));
  // No applyCredits here: date order gives 40 + 80 = 120, then 120 - 10 = 110.
  byDate.readItems(customer('B'), items);
  // The running balance starts from the balance forward.
  expectLines(byDate.statement(), {{"B", 'N', "120"}, {"B", 'Y', "110"}});
}

TEST(StatementLedger, LastStatementDateBoundaryAndNonAgedItems) {
  struct Case {
    const char* what;
    std::vector<OpenItem> items;
    size_t lines;
    const char* balFwd;
    bool skip;
    std::array<const char*, 4> buckets;
  };
  // All cases are balance-forward customers in invoice order. An item on 950 (50 days) is
  // forwarded and one on 951 (49 days) is listed, both landing in bucket 1. A forwarded pair
  // summing to zero gives no statement. A type '4' item only 10 days old still lands in bucket 1.
  // An item dated 1001 is not read at all, so the statement is skipped.
  const Case cases[] = {
      {"on the last statement date: forwarded",
       {item("A", '1', kLastStatementDate, "5")},
       0,
       "5",
       false,
       {"5", "0", "0", "0"}},
      {"a day later: listed",
       {item("A", '1', kLastStatementDate + 1, "5")},
       1,
       "0",
       false,
       {"5", "0", "0", "0"}},
      {"all forwarded, summing to zero: no statement",
       {item("A", '1', 900, "5"), item("A", '2', 910, "-5")},
       0,
       "0",
       true,
       {"0", "0", "0", "0"}},
      {"positive non-aged adjustment lands in bucket 1",
       {item("A", '4', 990, "25")},
       1,
       "0",
       false,
       {"25", "0", "0", "0"}},
      {"dated after the statement date: not read",
       {item("A", '1', kStatementDate + 1, "5")},
       0,
       "0",
       true,
       {"0", "0", "0", "0"}},
  };
  // A fresh ledger per case, so no case sees another's lines or totals.
  for (const Case& c : cases) {
    CustomerLedger ledger(settings('I'));
    ledger.readItems(customer('B'), c.items);
    ledger.applyCredits();
    EXPECT_EQ(ledger.statement().lines.size(), c.lines) << c.what;
    EXPECT_EQ(ledger.statement().balFwdAmount, money(c.balFwd)) << c.what;
    EXPECT_EQ(ledger.statement().skip, c.skip) << c.what;
    expectBuckets(ledger.statement(), c.buckets);
  }
}

// Each period end and the day after it, reached through the date a customer's items are aged
// by: an open-item invoice group by its first invoice date (else its first finance-charge date,
// else no date at all), a balance-forward item by its own date.
TEST(StatementLedger, AgingDateOfEachItemAtThePeriodEnds) {
  struct Case {
    const char* what;
    char method;
    std::vector<OpenItem> items;
    std::array<const char*, 4> buckets;
  };
  const rt::Date sd = kStatementDate;
  // With sd = 1000 each pair sits on a period end and one day past it: the end day stays in the
  // younger bucket (30 current, 120 bucket 3) and the next day moves on (31 bucket 1, 121 bucket
  // 4). An invoice 30 days old keeps its group current despite a 100-day finance charge. A 61-day
  // invoice less a newer -4 payment leaves 6 in bucket 2. A one-day-old debit memo alone goes to
  // bucket 4.
  const Case cases[] = {
      {"30 days: current", 'O', {item("A", '1', sd - 30, "10")}, {"0", "0", "0", "0"}},
      {"31 days: bucket 1", 'O', {item("A", '1', sd - 31, "10")}, {"10", "0", "0", "0"}},
      {"60 days: bucket 1", 'O', {item("A", '1', sd - 60, "10")}, {"10", "0", "0", "0"}},
      {"61 days: bucket 2", 'O', {item("A", '1', sd - 61, "10")}, {"0", "10", "0", "0"}},
      {"90 days: bucket 2", 'O', {item("A", '1', sd - 90, "10")}, {"0", "10", "0", "0"}},
      {"91 days: bucket 3", 'O', {item("A", '1', sd - 91, "10")}, {"0", "0", "10", "0"}},
      {"120 days: bucket 3", 'O', {item("A", '1', sd - 120, "10")}, {"0", "0", "10", "0"}},
      {"121 days: bucket 4", 'O', {item("A", '1', sd - 121, "10")}, {"0", "0", "0", "10"}},
      {"group aged by its invoice, not by an older finance charge",
       'O',
       {item("A", '8', sd - 100, "5"), item("A", '1', sd - 30, "10")},
       {"0", "0", "0", "0"}},
      {"group aged by its invoice, not by a newer payment",
       'O',
       {item("A", '1', sd - 61, "10"), item("A", '2', sd - 5, "-4")},
       {"0", "6", "0", "0"}},
      {"finance charge alone: its own date",
       'O',
       {item("A", '8', sd - 31, "7")},
       {"7", "0", "0", "0"}},
      {"debit memo alone: no date, oldest",
       'O',
       {item("A", '5', sd - 1, "3")},
       {"0", "0", "0", "3"}},
      {"balance forward, listed item 31 days old",
       'B',
       {item("A", '1', sd - 31, "10")},
       {"10", "0", "0", "0"}},
      {"balance forward, forwarded debit memo 121 days old",
       'B',
       {item("A", '5', sd - 121, "10")},
       {"0", "0", "0", "10"}},
  };
  for (const Case& c : cases) {
    CustomerLedger ledger(settings('I'));
    ledger.readItems(customer(c.method), c.items);
    ledger.applyCredits();
    // Names the case in any failure expectBuckets reports below.
    SCOPED_TRACE(c.what);
    expectBuckets(ledger.statement(), c.buckets);
  }
}

TEST(StatementLedger, CreditsLargerThanAllBucketsLeaveThemEmptyButTheAmountDueShowsIt) {
  CustomerLedger ledger(settings('I'));
  // The invoice is 200 days old (bucket 4) and the -500 memo is 10 days old.
  ledger.readItems(customer('O'), {item("A", '1', 800, "100"), item("B", '3', 990, "-500")});
  ledger.applyCredits();
  // The credit empties bucket 4 without driving any bucket negative; the excess shows only in the
  // amount due, 100 - 500 = -400.
  expectBuckets(ledger.statement(), {"0", "0", "0", "0"});
  EXPECT_EQ(ledger.statement().custDueTotal, money("-400"));
}

TEST(StatementLedger, MethodNeitherOpenItemNorBalanceForward) {
  CustomerLedger ledger(settings('I'));
  // Billing method 'X' is neither 'O' nor 'B'.
  ledger.readItems(customer('X'), {item("A", '1', 800, "100"), item("A", '2', 900, "-40")});
  ledger.applyCredits();
  const CustomerStatement& st = ledger.statement();
  // Lines and the total due match open-item handling (100 - 40 = 60), but nothing is forwarded and
  // nothing is aged, although the invoice is 200 days old.
  expectLines(st, {{"A", 'N', "0"}, {"A", 'Y', "60"}});
  EXPECT_EQ(st.custDueTotal, money("60"));
  EXPECT_TRUE(st.balFwdAmount.isZero());
  expectBuckets(st, {"0", "0", "0", "0"});
  // No items never skips such a customer by itself.
  ledger.readItems(customer('X'), {});
  EXPECT_FALSE(ledger.statement().skip);
}

TEST(StatementLedger, SkipRulesAtTheirBoundaries) {
  struct Case {
    const char* what;
    char method;
    bool zeroFlag;
    bool minFlag;
    const char* minimum;
    std::vector<OpenItem> items;
    bool skip;
  };
  // Only readItems runs before skip is checked. Customers without items are skipped for 'O' and
  // 'B', and for 'X' only with the zero rule on. The minimum rule skips strictly below it (99.99
  // of 100), keeps exactly 100.00, and skips a -5 credit balance under a minimum of 1. With its
  // rule off, neither a zero nor a low balance skips.
  const Case cases[] = {
      {"open item without items", 'O', false, false, "0", {}, true},
      {"balance forward without items", 'B', false, false, "0", {}, true},
      {"neither, no items, zero rule on", 'X', true, false, "0", {}, true},
      {"zero due, zero rule on",
       'O',
       true,
       false,
       "0",
       {item("A", '1', 990, "5"), item("A", '2', 995, "-5")},
       true},
      {"zero due, zero rule off",
       'O',
       false,
       false,
       "0",
       {item("A", '1', 990, "5"), item("A", '2', 995, "-5")},
       false},
      {"one cent due, zero rule on", 'O', true, false, "0", {item("A", '1', 990, "0.01")}, false},
      {"just below the minimum", 'O', false, true, "100", {item("A", '1', 990, "99.99")}, true},
      {"exactly the minimum", 'O', false, true, "100", {item("A", '1', 990, "100.00")}, false},
      {"credit balance under a minimum", 'O', false, true, "1", {item("A", '3', 990, "-5")}, true},
      {"below the minimum, rule off", 'O', false, false, "100", {item("A", '1', 990, "1")}, false},
  };
  for (const Case& c : cases) {
    LedgerSettings s = settings('I');
    // The minimum amount is set even when its rule is off, showing the amount alone skips nothing.
    s.skipZeroBalance = c.zeroFlag;
    s.skipBelowMinimum = c.minFlag;
    s.minBalanceAmount = money(c.minimum);
    CustomerLedger ledger(s);
    ledger.readItems(customer(c.method), c.items);
    EXPECT_EQ(ledger.statement().skip, c.skip) << c.what;
  }
}

}  // namespace
}  // namespace zorpel
