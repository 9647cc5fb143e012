// The transfer windows and the status report driven as a user would: validation, the run that
// starts by itself, the totals and lines it shows, the printed status lines, the user-action row.
#include "zorpel/transfer/transfer_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/exported_call.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/damaged_table.h"
#include "testing/other_process_claim.h"
#include "testing/report_test_fixture.h"
#include "testing/script_play.h"
#include "zorpel/transfer/transfer_criteria_window.h"
#include "zorpel/transfer/transfer_module.h"
#include "zorpel/transfer/transfer_status_report.h"

namespace zorpel {
namespace {

using TextPrinter = qev_testing::PageTextPrinter;
using Lines = std::vector<std::string>;

class TransferWindowTest : public qev_testing::ReportTestFixture {
 protected:
  TransferWindowTest() : ReportTestFixture("transfer_window_test", "REPORTS/AR") {}

  void SetUp() override {
    ReportTestFixture::SetUp();
    glo::GLO_SECUSERPASSWORD.set("JSMITH");
    rt::setFixedNow(rt::makeDate(3, 5, 2024));
    printer = std::make_shared<TextPrinter>();
    rt::report::setPrinterService(printer);
    transferModule().update([](TransferModule& m) { m.statusLines.clear(); });
    for (glo::FileObject* f : files()) ASSERT_EQ(f->Access.Open(), 0);
    auto& co = glo::AR01COMPANY;
    co.clear();
    co.CompanyName = "Acme Supply Co";
    ASSERT_EQ(co.Access.TryInsert(), 0);
    auto& u = glo::QEVUSERS;
    u.clear();
    u.USERCODE = "JSMITH";
    ASSERT_EQ(u.Access.TryInsert(), 0);
    customer("C100", "O");
    item("C100", "1001", "1", "250.00");
    item("C100", "1001", "2", "-250.00");
    customer("C200", "O");
    item("C200", "2001", "1", "80.00");
    item("C200", "2001", "2", "-80.00");
  }
  void TearDown() override {
    for (glo::FileObject* f : files()) f->Access.Close();
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    glo::GLO_SECUSERPASSWORD.clear();
    ReportTestFixture::TearDown();
  }
  static std::vector<glo::FileObject*> files() {
    return {&glo::AR01COMPANY, &glo::AR02CUSTOMER, &glo::AR07OPENITEM, &glo::QEVUSERS,
            &glo::QEVUSERACTIONS};
  }
  void customer(const char* code, const char* method) {
    auto& f = glo::AR02CUSTOMER;
    f.clear();
    f.CustCode = code;
    f.CustName = code;
    f.BillMethod = method;
    ASSERT_EQ(f.Access.TryInsert(), 0);
  }
  void item(const char* cust, const char* invoice, const char* type, const char* amount) {
    auto& f = glo::AR07OPENITEM;
    f.clear();
    f.CustCode = cust;
    f.Invoice = invoice;
    f.Type = type;
    f.TransDate = rt::makeDate(3, 1, 2024);
    f.Amount = *rt::Decimal::parse(amount);
    ASSERT_EQ(f.Access.TryInsert(), 0);
  }
  size_t openItems() { return static_cast<size_t>(glo::AR07OPENITEM.Access.Records()); }
  Lines actions() {
    Lines out;
    auto& a = glo::QEVUSERACTIONS;
    a.Access.SetFileOrder();
    while (a.Access.TryNext().found())
      out.push_back(a.USERCODE.clipped() + "|" + a.MODULE.clipped() + "|" + a.ACTION.clipped() +
                    "|" + a.DETAIL.clipped());
    return out;
  }

  std::string run(cmn::WorkOutcome (*procedure)(), const std::string& script) {
    return qev_testing::playScript(script, [&] { procedure(); });
  }

  std::shared_ptr<TextPrinter> printer;  // in place of the shared fixture's recording printer
};

const std::string kCriteria = "window \"Transfer A/R Closed Invoices to History\"\n";
const std::string kTransferWindow = "window \"A/R Transfer Closed Invoices to History\"\n";

TEST_F(TransferWindowTest, ValidationStopsTheTransferWithItsMessage) {
  struct Case {
    const char* name;
    std::string steps;
    const char* message;
  } cases[] = {
      {"end code without start", "type ?MOD:EndCustCode \"C200\"\n",
       "Please Enter Complete Range for Customer Code."},
      {"cycles out of order",
       "type ?MOD:StartBillingCycle \"05\"\ntype ?MOD:EndBillingCycle \"03\"\n",
       "Ending Billing Cycle Is less Than Starting Billing Cycle. Please Re-enter."},
      {"cut-off without a date", "check ?MOD:TransferDateFlag on\n",
       "Transfer Date is Required. Please Enter."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(CriteriaForTransferClosedInvoiceToHistory,
                  kCriteria + c.steps + "press \"&Transfer\"\nanswer \"" + c.message +
                      "\" \"OK\"\npress \"&Cancel\"\n"),
              "");
  }
  EXPECT_EQ(openItems(), 4u);
  EXPECT_TRUE(actions().empty());  // cancelled: nothing ran and nothing was logged
}

TEST_F(TransferWindowTest, OneCustomerIsTransferredInDetailAndItsStatusLinesPrint) {
  const std::string script = kCriteria +
                             "type ?MOD:StartCustCode \"C100\"\n"
                             "expect ?MOD:EndCustCode \"C100\"\n"
                             "check ?MOD:DetailStatusFlag on\n"
                             "press \"&Transfer\"\n"
                             "answer \"Transfer Complete\" \"OK\"\n" +
                             kTransferWindow +
                             "expect ?LOC:InvoicesTransferTotal \"1\"\n"
                             "expect ?LOC:ErrorTotal \"0\"\n"
                             "press \" &Print \"\n"
                             "press \" &Print \"\n"
                             "press \"Cl&ose\"\n";
  EXPECT_EQ(run(CriteriaForTransferClosedInvoiceToHistory, script), "");
  EXPECT_EQ(openItems(), 2u);  // C200 was outside the range
  ASSERT_EQ(transferModule().snapshot().statusLines.size(), 1u);
  EXPECT_EQ(transferModule().snapshot().statusLines[0].message, "1001     Transferred");
  // Printed twice, the same page each time: company, title, the one line.
  ASSERT_EQ(printer->pages.size(), 2u);
  EXPECT_EQ(printer->pages[0], printer->pages[1]);
  const Lines& page = printer->pages[0];
  for (const char* shown : {"Acme Supply Co", "Transfer Closed Invoices To History Status Messages",
                            "C100", "1001     Transferred"})
    EXPECT_NE(std::find(page.begin(), page.end(), shown), page.end()) << shown;
  EXPECT_EQ(actions(),
            (Lines{"JSMITH|AR|XFER CLOSED INV TO HIST|TYPE A CUSTS C100 THRU C100 DATE"}));
}

// A transfer another program is running on the data folder: the window says who runs it and moves
// nothing.
TEST_F(TransferWindowTest, ATransferAnotherProgramRunsIsRefused) {
  qev::testing::ClaimInOtherProcess other(kTransferClaim, "MJONES");
  EXPECT_EQ(
      run(CriteriaForTransferClosedInvoiceToHistory,
          kCriteria +
              "press \"&Transfer\"\n"
              "answer \"The closed-invoice transfer is in use by \\\"MJONES (process\" \"OK\"\n"),
      "");
  EXPECT_EQ(openItems(), 4u);
}

TEST_F(TransferWindowTest, NothingToTransferSaysSoAndCloses) {
  const std::string script = kCriteria +
                             "type ?MOD:StartCustCode \"C300\"\n"
                             "window \"Select a Customer\"\n"
                             "close\n" +
                             kCriteria +
                             "type ?MOD:StartCustCode \"\"\n"
                             "choose ?TTQ:DESCRIPTION \"Balance Forward Customers\"\n"
                             "press \"&Transfer\"\n"
                             "answer \"Transfer Complete\" \"OK\"\n"
                             "answer \"No Invoices Found For Criteria Entered\" \"OK\"\n";
  EXPECT_EQ(run(CriteriaForTransferClosedInvoiceToHistory, script), "");
  EXPECT_EQ(openItems(), 4u);
  EXPECT_EQ(actions().size(), 1u);
}

// A code not on file whose list was closed stays as typed, the user's: the list stopped the
// gesture that opened it and no more, so Transfer's own checks judge it. The cut-off date, ticked
// and empty: Transfer asks for it with its message and never opens the picker; Tab through it
// opens the picker, and cancelled, the focus stays in the date, where the next Tab asks again.
TEST_F(TransferWindowTest, AValueKeptByAClosedListIsJudgedByTransferItself) {
  const std::string closed = "window \"Select a Customer\"\nclose\n" + kCriteria;
  const std::string pickerCancelled = "window \"Calendar\"\npress \"&Cancel\"\n" + kCriteria;
  const std::string range = "answer \"Please Enter Complete Range for Customer Code.\" \"OK\"\n";
  const std::string date = "answer \"Transfer Date is Required. Please Enter.\" \"OK\"\n";
  const struct {
    const char* name;
    std::string steps;
  } cases[] = {
      {"an end code without a start, its list closed",
       "type ?MOD:EndCustCode \"X\"\n" + closed + "press \"&Transfer\"\n" + range +
           "key ?MOD:EndCustCode Tab\npress \"&Transfer\"\n" + range},
      {"the cut-off date ticked and empty",
       // (Home: the focus put in the date, nothing typed)
       "check ?MOD:TransferDateFlag on\nkey ?MOD:TransferDate Home\npress \"&Transfer\"\n" + date +
           "press \"&Transfer\"\n" + date + "key ?MOD:TransferDate Tab\n" + pickerCancelled +
           "key ?MOD:TransferDate Tab\n" + pickerCancelled + "press \"&Transfer\"\n" + date},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        run(CriteriaForTransferClosedInvoiceToHistory, kCriteria + c.steps + "press \"&Cancel\"\n"),
        "");
  }
  EXPECT_EQ(openItems(), 4u);
  EXPECT_TRUE(actions().empty());
}

// The cut-off's box unticked with its date empty, the keyboard in the date (its picker cancelled
// or not yet opened): the date is not asked for, and the transfer runs without a cut-off.
TEST_F(TransferWindowTest, TheCutOffUntickedWithItsDateEmptyAsksForNoDate) {
  const std::string pickerCancelled = "window \"Calendar\"\npress \"&Cancel\"\n" + kCriteria;
  const struct {
    const char* customer;  // each run moves one customer's settled invoice
    std::string before;
  } runs[] = {{"C100", ""}, {"C200", "key ?MOD:TransferDate Tab\n" + pickerCancelled}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.before.empty() ? "the date not yet left" : "its picker cancelled");
    EXPECT_EQ(
        run(CriteriaForTransferClosedInvoiceToHistory,
            kCriteria + "type ?MOD:StartCustCode \"" + r.customer +
                "\"\ncheck ?MOD:TransferDateFlag on\nkey ?MOD:TransferDateFlag Tab\n" + r.before +
                "check ?MOD:TransferDateFlag off\n"
                "press \"&Transfer\"\n"
                "answer \"Transfer Complete\" \"OK\"\n" +
                kTransferWindow + "press \"Cl&ose\"\n"),
        "");
  }
  EXPECT_EQ(openItems(), 0u);
  EXPECT_EQ(actions().size(), 2u);
}

TEST_F(TransferWindowTest, StatusReportEdges) {
  // An empty list prints nothing and says nothing.
  EXPECT_FALSE(
      runTransferStatusReport(transferModule().snapshot(), cmn::OutputPlan{}).outcome.printed);
  EXPECT_EQ(printer->jobs, 0);
  // Lines in list order on one page.
  transferModule().update([](TransferModule& m) {
    for (const char* c : {"A1", "B2", "C3"}) m.addStatusLine(c, std::string(c) + " line");
  });
  const cmn::ReportResult result =
      runTransferStatusReport(transferModule().snapshot(), cmn::OutputPlan{});
  EXPECT_TRUE(result.outcome.printed);
  EXPECT_EQ(result.items, 3);
  ASSERT_EQ(printer->pages.size(), 1u);
  const Lines& page = printer->pages[0];
  auto at = [&](const char* s) { return std::find(page.begin(), page.end(), s) - page.begin(); };
  EXPECT_LT(at("A1 line"), at("B2 line"));
  EXPECT_LT(at("B2 line"), at("C3 line"));
  EXPECT_LT(at("C3 line"), static_cast<long>(page.size()));
}

// Every control the status report fills is resolved when its layout is built.
TEST(TransferStatusLayoutTest, EveryControlTheReportFillsIsInTheLayout) {
  const rt::report::ReportLayout layout = transferStatusLayout();
  TransferStatusControls c;
  ASSERT_NO_THROW(c = transferStatusControls(layout));
  EXPECT_EQ(layout.control(c.companyName).name, "ARCMP:COMPANYNAME");
  EXPECT_EQ(layout.control(c.custCode).name, "TQ:CUSTCODE");
  EXPECT_EQ(layout.control(c.message).name, "TQ:STATUSMESSAGE");
}

// A table the transfer reads is damaged: the failed read is told, whole with its code. The
// customer's lookup keeps the code typed and opens no select list; the transfer stops without
// "Transfer Complete", moves nothing and prints no status.
TEST_F(TransferWindowTest, ADamagedTableIsToldAndNothingIsMoved) {
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed)\" \"OK\"\n";
  const std::pair<const char*, std::string> cases[] = {
      {"AR02CUSTOMER",
       "type ?MOD:StartCustCode \"C100\"\n" + damaged + "expect ?MOD:StartCustCode \"C100\"\n" +
           qev_testing::leftAgainAndToldAgain("?MOD:StartCustCode", "\"&Transfer\"", damaged) +
           kCriteria + "press \"&Cancel\"\n"},
      {"AR07OPENITEM", "press \"&Transfer\"\n" + damaged + kTransferWindow + "press \"Cl&ose\"\n"},
  };
  for (const auto& [table, steps] : cases) {
    SCOPED_TRACE(table);
    ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), table), "");
    EXPECT_EQ(run(CriteriaForTransferClosedInvoiceToHistory, kCriteria + steps), "");
    EXPECT_EQ(glo::AR08CLOSEDINVOICEHIST.Access.Records(), 0);
    EXPECT_TRUE(transferModule().snapshot().statusLines.empty());
    EXPECT_TRUE(printer->pages.empty());
    TearDown();
    SetUp();
  }
}

// The transfer's user-action row refused: the transfer stands as it ran, the row is told naming
// the log, and the window's work is not done.
TEST_F(TransferWindowTest, AUserActionRowThatCannotBeWrittenIsToldAndTheRunIsNotDone) {
  rt::Database::exec(
      "CREATE TRIGGER refused BEFORE INSERT ON QEVUSERACTIONS "
      "BEGIN SELECT RAISE(ABORT, 'log refused'); END");
  const std::string script = kCriteria +
                             "type ?MOD:StartCustCode \"C100\"\n"
                             "press \"&Transfer\"\n"
                             "answer \"Transfer Complete\" \"OK\"\n" +
                             kTransferWindow +
                             "press \"Cl&ose\"\n"
                             "answer \"The row of the closed-invoice transfer could not be written "
                             "to the user-action log QEVUSERACTIONS: log refused (SQLite code "
                             "19).\" \"OK\"\n";
  QevOutcome outcome{};
  EXPECT_EQ(
      qev_testing::playScript(
          script, [&] { outcome = cmn::callForHost(CriteriaForTransferClosedInvoiceToHistory); }),
      "");
  EXPECT_EQ(openItems(), 2u);
  EXPECT_TRUE(actions().empty());
  EXPECT_EQ(outcome.done, 0);
}

}  // namespace
}  // namespace zorpel
