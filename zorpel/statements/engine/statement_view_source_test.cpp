/*
 * Runs whole statement runs over a test data folder with the real file views, recording what each
 * statement prints. The tests check the customer range, the statement-date cut of items, the
 * per-customer item look-up in both detail orders, and the company date update. The fixture opens
 * the three files itself and seeds records through the record buffers. Each test builds a fresh
 * source and printer.
 */
#include "zorpel/statements/engine/statement_view_source.h"

#include <gtest/gtest.h>

#include "globaldata/ar_records.h"
#include "testing/data_folder_test.h"
#include "zorpel/statements/engine/statement_run.h"

namespace zorpel {
namespace {

// Records the customers and amounts a run prints.
class RecordingPrinter : public StatementPrinter {
 public:
  std::vector<std::string> printed;
  void notice(const StatementNotice& n) override { printed.push_back("notice " + n.text); }
  // Lines are recorded as invoice and amount, and totals as "due" and the total. A sequence such
  // as "100 10.00", "due 7.50", "end" therefore shows one statement.
  void printLine(const PrintedLine& p) override {
    printed.push_back(p.line.Invoice + " " + p.line.TransactionAmount.toString());
  }
  void printMessageBlock(const TextBlock&) override {}
  void printTotals(const CustomerStatement& st) override {
    printed.push_back("due " + st.custDueTotal.toString());
  }
  void endStatement() override { printed.push_back("end"); }
};

class StatementViewSourceTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ASSERT_EQ(glo::AR01COMPANY.Access.Open(), 0);
    ASSERT_EQ(glo::AR02CUSTOMER.Access.Open(), 0);
    ASSERT_EQ(glo::AR07OPENITEM.Access.Open(), 0);
  }
  void TearDown() override {
    glo::AR07OPENITEM.Access.Close();
    glo::AR02CUSTOMER.Access.Close();
    glo::AR01COMPANY.Access.Close();
    DataFolderTest::TearDown();
  }
  void addCompany() {
    auto& f = glo::AR01COMPANY;
    f.clear();
    f.CompanyName = "Acme";
    f.StatementForm = "D";
    f.LastStatementDate = 900;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addCustomer(const char* code, const char* method) {
    auto& f = glo::AR02CUSTOMER;
    f.clear();
    f.CustCode = code;
    f.CustName = code;
    f.BillMethod = method;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addItem(const char* cust, const char* invoice, const char* type, rt::Date date, int cents) {
    auto& f = glo::AR07OPENITEM;
    f.clear();
    f.CustCode = cust;
    f.Invoice = invoice;
    f.Type = type;
    f.TransDate = date;
    // Amounts are given in cents, so 1000 becomes 10.00 and -250 becomes -2.50.
    f.Amount = rt::Decimal::fromUnits(cents, 2);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  rt::Date storedLastStatementDate() {
    auto& f = glo::AR01COMPANY;
    f.Access.SetFileOrder();
    // Returning -1 when no company record exists lets a test tell a missing record from a stored
    // date.
    return f.Access.TryNext().found() ? rt::Date{f.LastStatementDate} : -1;
  }
  StatementModule choices() {
    StatementModule m;
    m.ReportOrderCode = 'C';
    m.StartCustCode = "C1";
    // The end code is compared as a plain value, so C2 sorts below it and C3 above it. The range
    // therefore holds C1 and C2.
    m.EndCustCode = "C2' OR 'x'='x";  // bound by name: only an odd upper bound
    m.StatementDate = 1000;
    m.LastStatementDate = 900;
    m.DetailOrderCode = 'I';
    return m;
  }
};

TEST_F(StatementViewSourceTest, RunsOverTheFilesAndMovesTheLastStatementDate) {
  addCompany();
  addCustomer("C1", "O");
  addCustomer("C2", "O");
  addCustomer("C3", "O");  // beyond the range
  addItem("C1", "100", "1", 950, 1000);
  addItem("C1", "100", "2", 960, -250);
  addItem("C1", "101", "1", 1001, 5000);  // after the statement date: not read
  addItem("C3", "300", "1", 950, 700);
  RecordingPrinter printer;
  ViewStatementSource source;
  const StatementRunResult r = StatementRun(choices(), source, printer).run();
  // C2 is read but has no items, so it prints nothing, not even "end". Only C1's statement
  // appears, where 10.00 - 2.50 gives the 7.50 due.
  EXPECT_EQ(r.customersRead, 2);
  EXPECT_EQ(printer.printed,
            (std::vector<std::string>{"100 10.00", "100 -2.50", "due 7.50", "end"}));
  EXPECT_TRUE(r.companyWritten);
  // The statement date 1000 replaced the stored 900.
  EXPECT_EQ(storedLastStatementDate(), 1000);
}

TEST_F(StatementViewSourceTest, EmptyFilesAndAMissingCompanyWriteNothing) {
  RecordingPrinter printer;
  ViewStatementSource source;
  const StatementRunResult r = StatementRun(choices(), source, printer).run();
  EXPECT_EQ(r.customersRead, 0);
  EXPECT_FALSE(r.companyRead);
  EXPECT_FALSE(r.companyWritten);
  // The run inserted no company record.
  EXPECT_EQ(glo::AR01COMPANY.Access.Records(), 0);
}

// Each customer gets exactly its own items, in the detail order, however the codes of the
// other customers' items sort: an item filed under another case of the code is not its own.
TEST_F(StatementViewSourceTest, EachCustomerReadsOnlyItsOwnItemsInTheDetailOrder) {
  addCompany();
  addCustomer("C1", "O");
  addCustomer("C2", "O");
  addCustomer("D", "O");
  addItem("C2", "200", "1", 940, 300);
  addItem("C1", "102", "1", 910, 100);
  // The items filed under "c1" and "C10" must not reach C1's statement.
  addItem("c1", "150", "1", 920, 999);  // another case of C1's code
  addItem("C1", "101", "1", 930, 200);
  addItem("C10", "101", "1", 930, 777);  // no such customer: a longer code
  addItem("C1", "101", "2", 920, -50);
  addItem("D", "400", "1", 950, 400);
  struct Case {
    char detailOrder;
    std::vector<std::string> printed;
  } cases[] = {
      {'I',
       {"101 -0.50", "101 2.00", "102 1.00", "due 2.50", "end", "200 3.00", "due 3.00", "end",
        "400 4.00", "due 4.00", "end"}},
      {'D',
       {"102 1.00", "101 -0.50", "101 2.00", "due 2.50", "end", "200 3.00", "due 3.00", "end",
        "400 4.00", "due 4.00", "end"}},
  };
  // With 'I', C1's items print by invoice, so 101 comes before 102. With 'D', they print by date,
  // so 102, dated 910, comes first. In both cases C1's due is 1.00 + 2.00 - 0.50 = 2.50.
  for (const Case& c : cases) {
    StatementModule m = choices();
    // Blank start and end codes select every customer, so all three are read.
    m.StartCustCode = "";
    m.EndCustCode = "";
    m.DetailOrderCode = c.detailOrder;
    RecordingPrinter printer;
    ViewStatementSource source;
    EXPECT_EQ(StatementRun(m, source, printer).run().customersRead, 3);
    EXPECT_EQ(printer.printed, c.printed) << c.detailOrder;
  }
}

}  // namespace
}  // namespace zorpel
