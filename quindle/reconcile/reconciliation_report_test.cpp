/*
 * Tests how the reconciliation report is collected and run against the CHECKREC1 and CHECKRECADJ
 * work files. ReconReportTest opens both files and writes rows through row(), and its tests call
 * collectReconciliationReport directly to check the sections, their order, the signs and the
 * totals. ReconReportRunTest adds data and settings folders, a fixed clock, a bank record and one
 * deposit, one check and one adjustment. It then plays scripted preview dialogs around
 * runReconciliationReport and PrintReconciliationReport and checks the PDFs left in REPORTS/CR,
 * the result and the recon module.
 */
#include "quindle/reconcile/reconciliation_report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "globaldata/globals.h"
#include "quindle/quindle_test_support.h"
#include "runtime/core/clock.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/report/printer_service.h"
#include "testing/report_test_fixture.h"

namespace quindle {
namespace {

using testing::money;

class ReconReportTest : public testing::ReconFixture {
 protected:
  // The files opened here are closed in TearDown in the reverse order, before the fixture's own
  // teardown runs.
  void SetUp() override {
    ReconFixture::SetUp();
    ASSERT_EQ(glo::CHECKREC1.Access.Open(), 0);
    ASSERT_EQ(glo::CHECKRECADJ.Access.Open(), 0);
  }
  void TearDown() override {
    glo::CHECKRECADJ.Access.Close();
    glo::CHECKREC1.Access.Close();
    ReconFixture::TearDown();
  }
  // Writes one CHECKREC1 row of kBank. A nonzero otherDate gives it the reference "Deposit", and a
  // nonzero check number gives it a payee code and name. Clearing the buffer first keeps the
  // previous row's fields out of this one.
  void row(bool cleared, rt::Date otherDate, const char* otherAmount, uint32_t check,
           const char* checkAmount, rt::Date checkDate = 0) {
    auto& w = glo::CHECKREC1;
    w.clear();
    w.ACCOUNT = kBank;
    w.CLEAR = cleared ? 1 : 0;
    w.OTHERDATE = otherDate;
    w.OTHERAMOUNT = money(otherAmount);
    w.OTHERREFERENCE = otherDate ? "Deposit" : "";
    w.CHKNUM = check;
    w.CHKDATE = checkDate;
    w.CHKAMOUNT = money(checkAmount);
    w.CHKPAYEECODE = check ? "V1" : "";
    w.CHKPAYEENAME = check ? "Coastal Paper" : "";
    ASSERT_EQ(w.Access.TryInsert(), 0) << w.Access.Error();
  }
};

// Only cleared rows print, so deposits total 200 + 100 = 300 and checks total -(25 + 100) = -125.
// Deposits come in date order and checks in number order.
TEST_F(ReconReportTest, SectionsTotalsAndEndingBalance) {
  row(true, 80005, "200.00", 0, "0");
  row(true, 80001, "100.00", 0, "0");   // printed first: deposits by date
  row(false, 80002, "999.00", 0, "0");  // not cleared: never printed
  row(true, 0, "0", 902, "25.00", 79990);
  row(true, 0, "0", 901, "100.00", 79991);
  row(false, 0, "0", 903, "999.00");
  addAdjustment("10.00", "0");
  addAdjustment("0", "4.00");
  addAdjustment("10.00", "4.00");  // both set: their difference

  // The last two arguments are the adjustment totals: 20.00 less 8.00 gives the 12.00 below, so
  // the ending balance is 1000 + 300 - 125 + 12 = 1187.
  const ReconReportBody b =
      collectReconciliationReport(kBank, money("1000.00"), money("20.00"), money("8.00"));
  EXPECT_EQ(b.title, "Beginning Balance For Account 1010-00:");
  ASSERT_EQ(b.deposits.size(), 2u);
  EXPECT_EQ(b.deposits[0].date, 80001);
  EXPECT_EQ(b.totalDeposits, money("300.00"));
  ASSERT_EQ(b.checks.size(), 2u);
  EXPECT_EQ(b.checks[0].number, 901u);
  EXPECT_EQ(b.checks[0].payee, "V1 - Coastal Paper");
  // A check's amount is reported negated, so the check total subtracts from the balance.
  EXPECT_EQ(b.checks[0].amount, money("-100.00"));
  EXPECT_EQ(b.totalChecks, money("-125.00"));
  ASSERT_EQ(b.adjustments.size(), 3u);
  // The third adjustment, with increase 10.00 and decrease 4.00, reports 10 - 4 = 6.
  EXPECT_EQ(b.adjustments[2].amount, money("6.00"));
  EXPECT_TRUE(b.adjustmentHeading);
  EXPECT_EQ(b.totalAdjust, money("12.00"));  // the adjustment totals' 20.00 less 8.00
  EXPECT_EQ(b.endingBalance, money("1187.00"));
}

// Zero adjustment totals turn the heading off, yet the 0/0 adjustment is still listed. With no
// deposits their total is 0, and the ending balance equals the 5.00 beginning balance.
TEST_F(ReconReportTest, AdjustmentHeadingOnlyWithTotalsButRowsAlways) {
  addAdjustment("0", "0");
  const ReconReportBody b =
      collectReconciliationReport(kBank, money("5.00"), money("0"), money("0"));
  EXPECT_FALSE(b.adjustmentHeading);
  EXPECT_EQ(b.adjustments.size(), 1u);
  EXPECT_TRUE(b.deposits.empty());
  EXPECT_EQ(b.totalDeposits, money("0"));
  EXPECT_EQ(b.endingBalance, money("5.00"));
}

// The run itself, previewed under a script: the files it wrote and the lines it printed come back
// in its result, and the exported procedure keeps the PDF's name in the recon module.
class ReconReportRunTest : public ReconReportTest {
 protected:
  // The folders and GLO_DATADRV all point at the fixture folder, so PDFs land in
  // folder_/REPORTS/CR, which is created up front. The recon module is reset so no account is left
  // over from an earlier test.
  void SetUp() override {
    ReconReportTest::SetUp();
    std::filesystem::create_directories(reports());
    rt::Paths::setDataFolder(folder_);
    rt::Paths::setSettingsFolder(folder_);
    glo::GLO_DATADRV.set(folder_);
    glo::GLO_CURRENTCODE.set("01");
    rt::setFixedNow(kPeriodEnd + 3);
    ASSERT_EQ(glo::CHECKRECBANK.Access.Open(), 0);
    addBank(kBank, "1", "1", "0");
    row(true, 80001, "100.00", 0, "0");
    row(true, 0, "0", 901, "25.00", 79991);
    addAdjustment("10.00", "0");
    reconModule().assign(ReconModule{});
  }
  void TearDown() override {
    reconModule().assign(ReconModule{});
    glo::CHECKRECBANK.Access.Close();
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    glo::GLO_DATADRV.clear();
    rt::Paths::reset();
    ReconReportTest::TearDown();
  }
  std::filesystem::path reports() const {
    return std::filesystem::path(folder_) / "REPORTS" / "CR";
  }
  // The extension compare is case-sensitive: only files ending in upper-case ".PDF" are collected.
  std::vector<std::filesystem::path> pdfs() const {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(reports()))
      if (e.path().extension() == ".PDF") files.push_back(e.path());
    return files;
  }
  // The script picks PDF in the preview, then answers the confirmation message with OK.
  static constexpr const char* kPdfOnExit = "preview pdf\nanswer \"PDF File Created\" \"OK\"\n";
};

TEST_F(ReconReportRunTest, TheResultHoldsThePdfWrittenAndTheLinesPrinted) {
  ReconReportChoices choices;
  choices.account = kBank;
  choices.periodEnd = kPeriodEnd;
  choices.increaseAdj = money("10.00");
  cmn::ReportResult result;
  EXPECT_EQ(testing::playScript(kPdfOnExit,
                                [&] {
                                  std::optional<cmn::OutputPlan> plan = cmn::OutputPlan::forChoice(
                                      cmn::OutputChoice::Preview, kReconReportPdfStem);
                                  ASSERT_TRUE(plan);
                                  result = runReconciliationReport(choices, std::move(*plan));
                                }),
            "");
  ASSERT_EQ(pdfs().size(), 1u);
  // Only the first 11 characters of the PDF's name are fixed by the test.
  EXPECT_EQ(pdfs()[0].filename().string().substr(0, 11), "RECONCILIAT");
  EXPECT_EQ(result.filesWritten, pdfs());
  EXPECT_EQ(result.pdfFile(), pdfs()[0]);
  // Three matches the one deposit, one check and one adjustment written in SetUp.
  EXPECT_EQ(result.items, 3);

  // After a commit the body the commit read is printed, not what the work files hold now; a
  // preview closed without a PDF writes nothing.
  ReconReportBody committed;
  // The committed body holds one deposit while the work files still hold three rows, so an item
  // count of 1 shows the committed body was printed.
  committed.deposits.push_back({80001, "Deposit", money("100.00")});
  choices.committed = committed;
  EXPECT_EQ(testing::playScript("preview close\n",
                                [&] {
                                  // This plan carries only the Preview choice. "preview close"
                                  // ends without a PDF, so the first run's file stays the only
                                  // one.
                                  cmn::OutputPlan plan;
                                  plan.choice = cmn::OutputChoice::Preview;
                                  result = runReconciliationReport(choices, std::move(plan));
                                }),
            "");
  EXPECT_TRUE(result.filesWritten.empty());
  EXPECT_EQ(result.items, 1);
  EXPECT_EQ(pdfs().size(), 1u);
}

// PrintReconciliationReport takes the account, period end and increase from the module, and stores
// the PDF's full path back into it.
TEST_F(ReconReportRunTest, TheExportedReportPrintsTheModulesReconciliationAndKeepsItsPdfName) {
  reconModule().update([](ReconModule& m) {
    m.AccountToRec = kBank;
    m.PeriodEnd = kPeriodEnd;
    m.IncreaseAdj = money("10.00");
  });
  EXPECT_EQ(testing::playScript(kPdfOnExit, PrintReconciliationReport), "");
  ASSERT_EQ(pdfs().size(), 1u);
  EXPECT_EQ(reconModule().snapshot().PDFFileName, pdfs()[0].string());
}

// Run on its own with no account in the recon module, the report is of the work file's first
// account, with that account's adjustment totals (so the adjustment heading prints); a user barred
// from payroll gets no report of a payroll account.
TEST_F(ReconReportRunTest, WithoutAnAccountTheWorkFilesFirstAccountIsReported) {
  // The printer service is removed before any assertion, so a failing ASSERT cannot leave it
  // installed for later tests.
  auto printer = std::make_shared<qev_testing::PageTextPrinter>();
  rt::report::setPrinterService(printer);
  const std::string played = testing::playScript("preview print\n", PrintReconciliationReport);
  rt::report::setPrinterService(nullptr);
  EXPECT_EQ(played, "");
  ASSERT_EQ(printer->pages.size(), 1u);
  std::string page;
  for (const std::string& line : printer->pages[0]) page += line + "\n";
  // "Cleared Adjustments:" prints because the first account's 10.00 adjustment makes its totals
  // nonzero.
  for (const char* text : {"Beginning Balance For Account 1010-00:\n", "V1 - Coastal Paper\n",
                           "Cleared Adjustments:\n"})
    EXPECT_NE(page.find(text), std::string::npos) << text << " in\n" << page;

  // Marking every bank as payroll while GLO_LIMITCRPAYACCT is "Y" makes the run show the security
  // message instead of a report. The flag is cleared afterwards.
  rt::Database::exec("UPDATE CHECKRECBANK SET USEPAY = '1'");
  glo::GLO_LIMITCRPAYACCT.set("Y");
  EXPECT_EQ(
      testing::playScript("answer \"security prevents you from reconciling Payroll\" \"OK\"\n",
                          PrintReconciliationReport),
      "");
  glo::GLO_LIMITCRPAYACCT.clear();
}

}  // namespace
}  // namespace quindle
