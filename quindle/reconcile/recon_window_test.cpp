// The reconciliation work window under scripts: a resumed reconciliation tagged and committed,
// save and resume of the tags, discard, the account and balance refusals, the adjustments window
// and the report with its PDF copy.
#include "quindle/reconcile/recon_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/work_outcome.h"
#include "globaldata/globals.h"
#include "quindle/quindle_test_support.h"
#include "quindle/reconcile/adjustments_window.h"
#include "quindle/reconcile/recon_loader.h"
#include "quindle/reconcile/recon_module.h"
#include "runtime/core/clock.h"
#include "runtime/core/message_box.h"
#include "runtime/core/message_box_service.h"
#include "runtime/core/paths.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/action_input_test_support.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/damaged_table.h"
#include "testing/failing_disk.h"
#include "testing/other_process_claim.h"
#include "testing/recording_message_boxes.h"

namespace quindle {

cmn::WorkOutcome CriteriaForCheckReconciliation();
cmn::WorkOutcome CriteriaForCheckRecUsingClearedDate();

namespace {

using testing::money;

class ReconWindowTest : public testing::ReconFixture {
 protected:
  void SetUp() override {
    ReconFixture::SetUp();
    openWindowsOnThisFolder();
    reconModule().assign(ReconModule{});
  }
  void TearDown() override {
    reconModule().assign(ReconModule{});
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    glo::GLO_DATADRV.clear();
    glo::GLO_LIMITCRPAYACCT.clear();
    rt::Paths::reset();
    ReconFixture::TearDown();
  }

  // A reconciliation of 1010-00 begun earlier: deposit 250.00 (row 1), check 900 of 100.00 (row 2)
  // and check 901 of 60.00 (row 3); the period still known to the library.
  void begun(const char* usePay = "0") {
    for (glo::FileObject* f :
         {(glo::FileObject*)&glo::CHECKRECBANK, (glo::FileObject*)&glo::GL01,
          (glo::FileObject*)&glo::AP06CHECKHISTORY, (glo::FileObject*)&glo::AP02VENDOR})
      f->Access.UseFile();
    addBank(kBank, "1", "1", usePay, "1000.00");
    addDetail(glo::GL01, kBank, "CR", "250.00", kPeriodEnd - 2, "", 1, "Deposit");
    addVendor("V1", "Coastal Paper");
    addApCheck(900, "", kPeriodEnd - 5, "100.00");
    addApCheck(901, "", kPeriodEnd - 4, "60.00");
    const LoadRequest r{kBank, kPeriodEnd, false, "1", "1", usePay};
    rebuildWorkFile(r, countCandidates(r));
    reconModule().update([](ReconModule& m) {
      m.PeriodEnd = kPeriodEnd;
      m.StatementYear = "2024";
      m.StatementPeriod = "03";
      m.InclPY = "N";
    });
  }
  std::string title() {
    return "Account Reconciliation For Period Ending " +
           rt::clip(rt::format(rt::Value(kPeriodEnd), "@D1"));
  }
  template <typename Procedure>
  std::string play(Procedure procedure, const std::string& script) {
    return testing::playScript(script, procedure);
  }
  // The reconciliation begun() resumed, check 900 tagged and its ending balance typed.
  std::string check900Tagged() {
    return "answer \"Already Started\" \"OK\"\nwindow \"" + title() +
           "\"\nrow #3 1\npress #4\ntype ?MOD:EndingBal \"900.00\"\n";
  }
  // Commits check 900 of the reconciliation begun() and asks for its report: `firstReport` are
  // the script's steps for the first one; the report is then asked for again and printed.
  std::string commitThenReportTwice(const std::string& firstReport) {
    return play(CriteriaForCheckReconciliation,
                check900Tagged() +
                    "expect ?MOD:Difference \"0.00\"\n"
                    "press \"&OK\"\n"
                    "answer \"Preview the Reconciliation Report\" \"Yes\"\n" +
                    firstReport +
                    "answer \"Preview the Reconciliation Report\" \"Yes\"\n"
                    "preview print\n");
  }

  // No reconciliation begun: 1010-00 (payables) and the payroll account 1020-00 (payables and
  // payroll), each with a check of the period.
  void twoAccounts() {
    for (glo::FileObject* f :
         {(glo::FileObject*)&glo::CHECKRECBANK, (glo::FileObject*)&glo::AP06CHECKHISTORY,
          (glo::FileObject*)&glo::AP02VENDOR, (glo::FileObject*)&glo::PA05CHECKHIST})
      f->Access.UseFile();
    addBank(kBank, "0", "1", "0", "1000.00");
    addBank("1020-00", "0", "1", "1", "500.00");
    addVendor("V1", "Coastal Paper");
    addApCheck(900, "", kPeriodEnd - 5, "100.00");
    addApCheck(700, "", kPeriodEnd - 5, "40.00", "C", "V1", "1020-00");
  }
  // The period dialog of a new reconciliation, answered, and the work window named.
  std::string newReconciliation() {
    return "window \"Check Reconciliation\"\ntype ?MOD:PeriodEnd \"" +
           rt::clip(rt::format(rt::Value(kPeriodEnd), "@D1")) + "\"\npress \"&OK\"\nwindow \"" +
           title() + "\"\n";
  }
  // OK on check 900 of the reconciliation begun(), its commit meeting the disk's error `sync`;
  // `told`: the script's steps for the box that tells it (and what the user does then).
  void commitMeetingDiskError(qev_testing::FailingDisk::Sync sync, const std::string& told) {
    begun();
    qev_testing::FailingDisk disk;
    rt::Database::ensureTable(glo::CHECKRECBEGBAL);
    disk.refuseCommitOf("CHECKRECBEGBAL", sync);
    EXPECT_EQ(play(CriteriaForCheckReconciliation,
                   check900Tagged() + "press \"&OK\"\n" + told +
                       "answer \"Preview the Reconciliation Report\" \"Cancel\"\n"),
              "");
    EXPECT_EQ(disk.refusedSyncs(), 1);
    EXPECT_EQ(count("CHECKRECBEGBAL"), 1);
    EXPECT_EQ(count("CHECKREC2"), 1);
    EXPECT_EQ(count("CHECKREC1"), 0);
    EXPECT_EQ(count("AP06CHECKHISTORY", "CheckNo = 900 AND Status = 'C'"), 1);
  }
  // What a commit of either account would have written.
  long committed() {
    return count("CHECKRECBEGBAL") + count("CHECKREC2") +
           count("CHECKRECBANK", "LASTRECONDATE <> 0");
  }
};

TEST_F(ReconWindowTest, ResumedReconciliationTaggedAndCommitted) {
  begun();
  const std::string script =
      "answer \"Already Started\" \"OK\"\n"
      "window \"" +
      title() +
      "\"\n"
      "expect ?LOC:ItemsInTransit \"90.00\"\n"
      "row #3 1\n"
      "press #4\n"
      "tab \"Depo&sits and Other Transactions\"\n"
      "row #16 1\n"
      "press #17\n"
      "expect ?MOD:ClearedTransBal \"250.00\"\n"
      "expect ?MOD:ClearedCheckBal \"100.00\"\n"
      "expect ?MOD:ClearedAmt \"150.00\"\n"
      "type ?MOD:EndingBal \"1150.01\"\n"
      "press \"&OK\"\n"
      "answer \"Do Not Match\" \"OK\"\n"
      "type ?MOD:EndingBal \"1150.00\"\n"
      "expect ?MOD:Difference \"0.00\"\n"
      "expect ?LOC:ItemsInTransit \"-60.00\"\n"
      "press \"&OK\"\n"
      "answer \"Preview the Reconciliation Report\" \"Cancel\"\n";
  EXPECT_EQ(play(CriteriaForCheckReconciliation, script), "");
  EXPECT_EQ(count("AP06CHECKHISTORY", "CheckNo = 900 AND Status = 'C'"), 1);
  EXPECT_EQ(count("AP06CHECKHISTORY", "CheckNo = 901 AND Status = ''"), 1);
  EXPECT_EQ(count("GL01", "RECONCILED = 'X'"), 1);
  EXPECT_EQ(count("CHECKREC2"), 2);
  EXPECT_EQ(count("CHECKRECBANK", "BEGINNINGBALANCE = 115000 AND PREVBALANCE = 100000"), 1);
  EXPECT_EQ(count("CHECKREC1"), 0);
  EXPECT_TRUE(reconModule().snapshot().AccountToRec.empty());
  EXPECT_FALSE(reconModule().running());
}

// The disk reports an error as OK's commit is made, and the file is read back: a commit that did
// not reach it is told as not saved and OK commits it again; one that did is told as saved, the
// window goes on as after a commit and offers none again. Either way it is committed once.
TEST_F(ReconWindowTest, ACommitThatDidNotReachTheFileIsToldAndMadeAgain) {
  commitMeetingDiskError(qev_testing::FailingDisk::Sync::Journal,
                         "answer \"The reconciliation was not saved: the disk reported an error "
                         "writing the data file qevdata.sqlite\" \"OK\"\n"
                         "press \"&OK\"\n");
}

TEST_F(ReconWindowTest, ACommitInTheFileIsToldAsSavedAndNotOfferedAgain) {
  commitMeetingDiskError(qev_testing::FailingDisk::Sync::Checkpoint,
                         "answer \"The reconciliation was saved, but the disk reported an error "
                         "while making it durable: the disk reported an error writing\" \"OK\"\n");
}

// A printer whose first job fails when told to, reported as the default printer reports a job
// whose pages cannot be read; other jobs print.
class FailingOncePrinter : public rt::report::PrinterService {
 public:
  explicit FailingOncePrinter(bool failFirst) : failFirst_(failFirst) {}
  rt::report::PrintResult print(const rt::report::PrintJob& job) override {
    if (++jobs == 1 && failFirst_) {
      rt::message("Unable to print " + job.name + ": page 1 cannot be read", "Print Error",
                  rt::Icon::Exclamation, rt::Button::Ok);
      return {false, "", "page 1 cannot be read", false};
    }
    return {true, "test", "", false};
  }
  int jobs = 0;

 private:
  bool failFirst_;
};

// A previewer that could not show the first report's pages and was closed; it shows later ones
// as the script's previewer.
class UnreadableOncePreviewer : public rt::report::PreviewService {
 public:
  rt::report::PreviewAnswer show(const rt::report::PreviewRequest& request) override {
    if (++shown == 1) return {.pageUnreadable = true};
    return rt::report::HeadlessPreviewService().show(request);
  }
  int shown = 0;
};

// The commit is done when the report runs: a report whose pages could not be printed or shown is
// offered again instead of the window closing without it.
TEST_F(ReconWindowTest, AReportThatCouldNotBePrintedIsOfferedAgain) {
  begun();
  auto printer = std::make_shared<FailingOncePrinter>(true);
  rt::report::setPrinterService(printer);
  const std::string played =
      commitThenReportTwice("preview print\nanswer \"Unable to print\" \"OK\"\n");
  rt::report::setPrinterService(nullptr);
  EXPECT_EQ(played, "");
  EXPECT_EQ(printer->jobs, 2);
  EXPECT_EQ(count("CHECKREC2"), 1);
  EXPECT_EQ(count("CHECKREC1"), 0);
}

TEST_F(ReconWindowTest, AReportWhosePagesCouldNotBeShownIsOfferedAgain) {
  begun();
  auto printer = std::make_shared<FailingOncePrinter>(false);
  rt::report::setPrinterService(printer);
  rt::report::setPreviewService(std::make_shared<UnreadableOncePreviewer>());
  const std::string played = commitThenReportTwice("");
  rt::report::setPreviewService(nullptr);
  rt::report::setPrinterService(nullptr);
  EXPECT_EQ(played, "");
  EXPECT_EQ(printer->jobs, 1);
  EXPECT_EQ(count("CHECKREC2"), 1);
  EXPECT_EQ(count("CHECKREC1"), 0);
}

TEST_F(ReconWindowTest, TagsSavedResumedAndDiscarded) {
  begun();
  EXPECT_EQ(play(CriteriaForCheckReconciliation,
                 "answer \"Already Started\" \"OK\"\n"
                 "window \"" +
                     title() +
                     "\"\n"
                     "row #3 2\n"
                     "key #3 Space\n"
                     "expect ?MOD:ClearedCheckBal \"60.00\"\n"
                     "close\n"
                     "answer \"To Save This Reconciliation\" \"OK\"\n"),
            "");
  EXPECT_EQ(count("CHECKREC1", "CLEAR = 1 AND CHKNUM = 901"), 1);
  EXPECT_EQ(count("CHECKREC1", "CLEAR = 1"), 1);

  EXPECT_EQ(play(CriteriaForCheckReconciliation,
                 "answer \"Already Started\" \"OK\"\n"
                 "window \"" +
                     title() +
                     "\"\n"
                     "expect ?MOD:ClearedCheckBal \"60.00\"\n"
                     "close\n"
                     "answer \"To Save This Reconciliation\" \"Cancel\"\n"),
            "");
  EXPECT_EQ(count("CHECKREC1"), 0);
  EXPECT_EQ(count("AP06CHECKHISTORY", "Status = 'C'"), 0);
}

TEST_F(ReconWindowTest, AccountRefusalsAndOneWindowAtATime) {
  begun();
  EXPECT_EQ(play(CriteriaForCheckReconciliation,
                 "answer \"Already Started\" \"OK\"\n"
                 "window \"" +
                     title() +
                     "\"\n"
                     "expect ?LOC:PeriodText \"03/2024\"\n"
                     "type ?MOD:AccountToRec \"9999-00\"\n"
                     "answer \"Not in Manage Bank Accounts\" \"OK\"\n"
                     "expect ?MOD:AccountToRec \"\"\n"
                     "type ?MOD:AccountToRec \"1010-00\"\n"
                     "close\n"
                     "answer \"To Save\" \"OK\"\n"),
            "");
  ASSERT_TRUE(reconModule().tryClaimRunning());
  EXPECT_EQ(
      play(CriteriaForCheckReconciliation, "answer \"More Than One Reconciliation\" \"OK\"\n"), "");
  reconModule().releaseRunning();
}

// The payroll account put into the account entry by its lookup runs the entry's steps as if typed:
// a user barred from payroll is refused either way, and OK then commits nothing, in both windows.
TEST_F(ReconWindowTest, ALookedUpAccountIsCheckedAsATypedOne) {
  twoAccounts();
  glo::GLO_LIMITCRPAYACCT.set("Y");
  struct Case {
    const char* name;
    cmn::WorkOutcome (*procedure)();
    std::string entry;
  };
  const std::string lookup = "press #" + std::to_string(recon::kAccountLookup) +
                             "\nwindow \"Select Bank Account\"\nrow #6 2\npress \"&Select\"\n";
  const Case cases[] = {
      {"tagging, typed", CriteriaForCheckReconciliation, "type ?MOD:AccountToRec \"1020-00\"\n"},
      {"tagging, looked up", CriteriaForCheckReconciliation, lookup},
      {"cleared date, typed", CriteriaForCheckRecUsingClearedDate,
       "type ?MOD:AccountToRec \"1020-00\"\n"},
      {"cleared date, looked up", CriteriaForCheckRecUsingClearedDate, lookup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reconModule().assign(ReconModule{});
    EXPECT_EQ(
        play(c.procedure, newReconciliation() + c.entry +
                              "answer \"security prevents you from reconciling Payroll\" \"OK\"\n"
                              "window \"" +
                              title() +
                              "\"\n"
                              "expect ?MOD:AccountToRec \"\"\n"
                              "type ?MOD:EndingBal \"15000.00\"\n"
                              "press \"&OK\"\n"
                              "answer \"Bank Account is Not On File.\" \"OK\"\n"
                              "close\n"),
        "");
    EXPECT_EQ(committed(), 0);
    EXPECT_EQ(count("CHECKREC1"), 0);
  }
}

// OK pressed right after the lookup: the chosen account's steps (load, claim) run before OK can
// act, so the reconciliation commits the account chosen, with its items loaded.
TEST_F(ReconWindowTest, OkAfterALookupActsOnTheAcceptedAccount) {
  twoAccounts();
  // Begun by its date alone, the reconciliation names the date's year and no period.
  EXPECT_EQ(play(CriteriaForCheckReconciliation,
                 newReconciliation() +
                     "expect ?LOC:PeriodText \"/2020\"\ntype ?MOD:EndingBal \"1000.00\"\npress #" +
                     std::to_string(recon::kAccountLookup) +
                     "\nwindow \"Select Bank Account\"\nrow #6 1\npress \"&Select\"\nwindow \"" +
                     title() +
                     "\"\npress \"&OK\"\n"
                     "answer \"Preview the Reconciliation Report\" \"Cancel\"\n"),
            "");
  EXPECT_EQ(count("CHECKRECBANK",
                  "ACCOUNT = '1010-00' AND LASTRECONDATE = " + std::to_string(kPeriodEnd)),
            1);
  EXPECT_EQ(count("CHECKRECBEGBAL"), 1);
}

// The lookup closed without a choice: the balances stay those of the account in the entry, not of
// the account the lookup showed last, and the commit rolls that account forward from them.
TEST_F(ReconWindowTest, ALookupClosedWithoutAChoiceKeepsTheAccountsBalances) {
  twoAccounts();
  EXPECT_EQ(
      play(CriteriaForCheckReconciliation,
           newReconciliation() + "type ?MOD:AccountToRec \"1010-00\"\npress #" +
               std::to_string(recon::kAccountLookup) +
               "\nwindow \"Select Bank Account\"\nrow #6 2\npress \"Cl&ose\"\nwindow \"" + title() +
               "\"\nexpect ?CRB:BEGINNINGBALANCE \"1,000.00\"\n"
               "type ?MOD:EndingBal \"1000.00\"\nexpect ?MOD:Difference \"0.00\"\n"
               "press \"&OK\"\n"
               "answer \"Preview the Reconciliation Report\" \"Cancel\"\n"),
      "");
  EXPECT_EQ(count("CHECKRECBANK",
                  "ACCOUNT = '1010-00' AND BEGINNINGBALANCE = 100000 AND "
                  "LASTRECONDATE = " +
                      std::to_string(kPeriodEnd)),
            1);
  EXPECT_EQ(count("CHECKRECBANK", "ACCOUNT = '1020-00' AND BEGINNINGBALANCE = 50000"), 1);
}

// Two programs on one data folder reconciling one account: the second is told the account is in
// use and by whom, stays in its window and changes nothing; once the first is done it commits.
TEST_F(ReconWindowTest, TwoProgramsOnOneAccountCommitOnce) {
  twoAccounts();
  {
    qev::testing::ClaimInOtherProcess first(reconciliationClaim(kBank), "JSMITH");
    EXPECT_EQ(play(CriteriaForCheckReconciliation,
                   newReconciliation() +
                       "type ?MOD:AccountToRec \"1010-00\"\n"
                       "answer \"Bank account 1010-00 is in use by \\\"JSMITH (process\" \"OK\"\n"
                       "expect ?MOD:AccountToRec \"\"\n"
                       "type ?MOD:EndingBal \"1000.00\"\n"
                       "press \"&OK\"\n"
                       "answer \"Bank Account is Not On File.\" \"OK\"\n"
                       "close\n"),
              "");
    EXPECT_EQ(committed(), 0);
    EXPECT_EQ(count("CHECKREC1"), 0);
  }
  reconModule().assign(ReconModule{});
  EXPECT_EQ(play(CriteriaForCheckReconciliation,
                 newReconciliation() + "type ?MOD:AccountToRec \"1010-00\"\n"
                                       "type ?MOD:EndingBal \"1000.00\"\n"
                                       "press \"&OK\"\n"
                                       "answer \"Preview the Reconciliation Report\" \"Cancel\"\n"),
            "");
  EXPECT_EQ(count("CHECKRECBEGBAL"), 1);
  EXPECT_EQ(count("CHECKRECBANK", "LASTRECONDATE <> 0"), 1);
}

// A saved reconciliation whose account another program is reconciling is not resumed: the window
// starts a new reconciliation and leaves the saved one's rows to their owner, even when it closes
// with nothing to save.
TEST_F(ReconWindowTest, ASavedReconciliationHeldElsewhereIsNotResumed) {
  begun();
  qev::testing::ClaimInOtherProcess first(reconciliationClaim(kBank), "JSMITH");
  EXPECT_EQ(play(CriteriaForCheckReconciliation, newReconciliation() + "close\n"), "");
  EXPECT_EQ(count("CHECKREC1", "ACCOUNT = '1010-00'"), 3);
}

// An ending balance its field cannot hold is refused as unreadable text is, and told: the balance
// keeps its value while the refused text stays on screen to be corrected, and nothing ends the
// program.
TEST_F(ReconWindowTest, AnEndingBalanceBeyondItsFieldIsRefused) {
  begun();
  EXPECT_EQ(play(CriteriaForCheckReconciliation,
                 "answer \"Already Started\" \"OK\"\n"
                 "window \"" +
                     title() +
                     "\"\n"
                     "type ?MOD:EndingBal \"-92233720368547700.00\"\n"
                     "answer \"is too large for this entry\" \"OK\"\n"
                     // The refused text stays on screen, as in any entry or list cell.
                     "expect ?MOD:EndingBal \"-92233720368547700.00\"\n"
                     "type ?MOD:EndingBal \"12abc\"\n"
                     "answer \"is not a number\" \"OK\"\n"
                     "expect ?MOD:EndingBal \"12abc\"\n"
                     "type ?MOD:EndingBal \"1000.00\"\n"
                     "expect ?MOD:Difference \"0.00\"\n"
                     "close\n"
                     "answer \"To Save This Reconciliation\" \"OK\"\n"),
            "");
}

// The adjustments window opened on its own keeps the adjustments of the recon module's account
// only while no other program reconciles that account.
TEST_F(ReconWindowTest, AdjustmentsOfAnAccountReconciledElsewhereAreNotOpened) {
  begun();
  reconModule().update([](ReconModule& m) { m.AccountToRec = kBank; });
  {
    qev::testing::ClaimInOtherProcess first(reconciliationClaim(kBank), "JSMITH");
    EXPECT_EQ(
        play(UpdateChkAdjFile, "answer \"Bank account 1010-00 is in use by \\\"JSMITH\" \"OK\"\n"),
        "");
  }
  EXPECT_EQ(play(UpdateChkAdjFile,
                 "window \"Other Transactions To Be Added\"\nexpect ?MOD:IncreaseAdj \"0.00\"\n"
                 "press \"Cl&ose\"\n"),
            "");
}

// 1010-00 resumed at opening, then 1020-00, saved earlier with check 700 tagged, typed or picked:
// its saved work is taken up with the "Caution" message and its tag, not loaded anew (check 702,
// written since, stays out); 1010-00, left for it, is given up.
TEST_F(ReconWindowTest, ASavedReconciliationIsResumedWhenItsAccountIsTaken) {
  begun();
  addBank("1020-00", "0", "1", "0", "500.00");
  addApCheck(700, "", kPeriodEnd - 5, "40.00", "C", "V1", "1020-00");
  addApCheck(701, "", kPeriodEnd - 4, "15.00", "C", "V1", "1020-00");
  const LoadRequest second{"1020-00", kPeriodEnd, false, "0", "1", "0"};
  rebuildWorkFile(second, countCandidates(second));
  rt::Database::exec("UPDATE CHECKREC1 SET CLEAR = 1 WHERE CHKNUM = 700");
  addApCheck(702, "", kPeriodEnd - 3, "25.00", "C", "V1", "1020-00");
  struct Case {
    const char* name;
    std::string entry;
  };
  const Case cases[] = {
      {"typed", "type ?MOD:AccountToRec \"1020-00\"\n"},
      {"picked", "press #" + std::to_string(recon::kAccountLookup) +
                     "\nwindow \"Select Bank Account\"\nrow #6 2\npress \"&Select\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadRequest first{kBank, kPeriodEnd, false, "1", "1", "0"};
    rebuildWorkFile(first, countCandidates(first));
    EXPECT_EQ(play(CriteriaForCheckReconciliation,
                   "answer \"Already Started\" \"OK\"\nwindow \"" + title() + "\"\n" + c.entry +
                       "answer \"Already Started\" \"OK\"\n"
                       "window \"" +
                       title() +
                       "\"\n"
                       "expect ?MOD:AccountToRec \"1020-00\"\n"
                       "expect ?MOD:ClearedCheckBal \"40.00\"\n"
                       "expect ?LOC:ItemsInTransit \"-15.00\"\n"
                       "close\n"
                       "answer \"To Save This Reconciliation\" \"OK\"\n"),
              "");
    EXPECT_EQ(count("CHECKREC1", "ACCOUNT = '1020-00'"), 2);
    EXPECT_EQ(count("CHECKREC1", "ACCOUNT = '1020-00' AND CLEAR = 1 AND CHKNUM = 700"), 1);
    EXPECT_EQ(count("CHECKREC1", "ACCOUNT = '1010-00'"), 0);
  }
}

// An adjustment saved without an account belongs to the reconciliation it was entered in: the
// account resumed or loaded takes it, counts it and posts it when committed.
TEST_F(ReconWindowTest, AnAdjustmentWithoutAnAccountIsTakenByTheAccountResumedOrLoaded) {
  struct Case {
    const char* name;
    bool resumed;
  };
  for (const Case& c : {Case{"resumed", true}, Case{"loaded", false}}) {
    SCOPED_TRACE(c.name);
    if (!c.resumed) {
      TearDown();
      SetUp();
    }
    if (c.resumed)
      begun();
    else
      twoAccounts();
    addAdjustment("5.00", "0");
    rt::Database::exec("UPDATE CHECKRECADJ SET ACCOUNT = ''");
    const std::string opening =
        c.resumed ? "answer \"Already Started\" \"OK\"\nwindow \"" + title() + "\"\n"
                  : newReconciliation() + "type ?MOD:AccountToRec \"1010-00\"\n";
    EXPECT_EQ(play(CriteriaForCheckReconciliation,
                   opening + "expect ?MOD:TotalAdjust \"5.00\"\n"
                             "type ?MOD:EndingBal \"1005.00\"\n"
                             "expect ?MOD:Difference \"0.00\"\n"
                             "press \"&OK\"\n"
                             "answer \"Preview the Reconciliation Report\" \"Cancel\"\n"),
              "");
    EXPECT_EQ(count("CHECKREC2", "ACCOUNT = '1010-00' AND ADJUSTMENTFLAG = 'Y' AND INCREASE = 500"),
              1);
    EXPECT_EQ(count("CHECKRECADJ"), 0);
  }
}

// A button pressed while the account entry holds an account typed but not accepted: the entry's
// steps run first, and when they refuse the account (another program reconciles it) that one box
// is all the press shows.
TEST_F(ReconWindowTest, AButtonPressedOnARefusedAccountShowsOneBox) {
  twoAccounts();
  qev::testing::ClaimInOtherProcess other(reconciliationClaim(kBank), "JSMITH");
  const std::string periodEnd = rt::clip(rt::format(rt::Value(kPeriodEnd), "@D1"));
  for (int button : {recon::kAdjustments, recon::kOk}) {
    SCOPED_TRACE(button);
    reconModule().assign(ReconModule{});
    auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
    const std::shared_ptr<rt::MessageBoxService> before = rt::messageBoxService();
    rt::setMessageBoxService(boxes);
    auto input = std::make_shared<rt::ui::testing::ActionInput>();
    input->actions = {
        [&](rt::ui::Window& w) { w.userType(w.controlByUse("MOD:PeriodEnd")->feq(), periodEnd); },
        [](rt::ui::Window& w) { w.userPress(w.controlByText("&OK")->feq()); },
        [&](rt::ui::Window& w) {
          rt::ui::Control* account = w.control(recon::kAccount);
          account->setContents(kBank);
          account->setDirty(true);
          w.userPress(button);
        },
        [](rt::ui::Window& w) { w.userClose(); },
    };
    rt::ui::setThreadInput(input);
    CriteriaForCheckReconciliation();
    rt::ui::setThreadInput(nullptr);
    rt::setMessageBoxService(before);
    EXPECT_TRUE(input->actions.empty());
    const std::vector<rt::MessageRequest> shown = boxes->requests();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("Bank account 1010-00 is in use by \"JSMITH"), std::string::npos)
        << shown[0].text;
    EXPECT_EQ(committed(), 0);
  }
}

TEST_F(ReconWindowTest, PayrollAccountRefusedForABarredUser) {
  begun("1");
  glo::GLO_LIMITCRPAYACCT.set("Y");
  EXPECT_EQ(play(CriteriaForCheckReconciliation, "answer \"Security prevents you\" \"OK\"\n"), "");
  EXPECT_EQ(count("CHECKREC1"), 3);  // kept for a user who may reconcile it
}

// An adjustment saved with both an increase and a decrease (by an older folder or another
// program) counts as their difference in the window and at OK alike: OK refuses where the window
// shows a difference and commits where it shows 0.00, posting the difference.
TEST_F(ReconWindowTest, AnAdjustmentWithBothAmountsCountsAlikeInTheWindowAndAtOk) {
  begun();
  addAdjustment("10.00", "4.00");
  EXPECT_EQ(play(CriteriaForCheckReconciliation,
                 "answer \"Already Started\" \"OK\"\n"
                 "window \"" +
                     title() +
                     "\"\n"
                     "expect ?MOD:TotalAdjust \"6.00\"\n"
                     "type ?MOD:EndingBal \"996.00\"\n"
                     "expect ?MOD:Difference \"10.00\"\n"
                     "press \"&OK\"\n"
                     "answer \"Do Not Match\" \"OK\"\n"
                     "type ?MOD:EndingBal \"1006.00\"\n"
                     "expect ?MOD:Difference \"0.00\"\n"
                     "press \"&OK\"\n"
                     "answer \"Preview the Reconciliation Report\" \"Cancel\"\n"),
            "");
  EXPECT_EQ(count("CHECKREC2", "ADJUSTMENTFLAG = 'Y' AND INCREASE = 1000 AND DECREASE = 400"), 1);
  EXPECT_EQ(count("GL01", "SOURCE = 'CD' AND ACCOUNT = '1010-00' AND AMOUNT = 600"), 1);
  EXPECT_EQ(count("GL13", "ACCOUNTNUMBER = '1010-00' AND AMOUNT = 600"), 1);
  EXPECT_EQ(count("CHECKRECBANK", "BEGINNINGBALANCE = 100600"), 1);
}

TEST_F(ReconWindowTest, AdjustmentsCheckedOnCloseAndCommittedWithTheReportToPdf) {
  begun();
  addAdjustment("10.00", "-5.00");
  EXPECT_EQ(play(CriteriaForCheckReconciliation,
                 "answer \"Already Started\" \"OK\"\n"
                 "window \"" +
                     title() +
                     "\"\n"
                     "expect ?MOD:TotalAdjust \"15.00\"\n"
                     "press \"&Adjustments\"\n"
                     "window \"Other Transactions To Be Added\"\n"
                     "expect ?MOD:IncreaseAdj \"10.00\"\n"
                     "press \"Cl&ose\"\n"  // a negative amount passes the close checks
                     "window \"" +
                     title() +
                     "\"\n"
                     "expect ?MOD:TotalAdjust \"15.00\"\n"
                     "press \"&Adjustments\"\n"
                     "window \"Other Transactions To Be Added\"\n"
                     "press \"&Delete\"\n"
                     "answer \"\" \"Yes\"\n"
                     "press \"Cl&ose\"\n"
                     "window \"" +
                     title() +
                     "\"\n"
                     "expect ?MOD:TotalAdjust \"0.00\"\n"
                     "close\n"
                     "answer \"To Save\" \"OK\"\n"),
            "");
  EXPECT_EQ(count("CHECKRECADJ"), 0);

  addAdjustment("10.00", "0");
  EXPECT_EQ(play(CriteriaForCheckReconciliation,
                 "answer \"Already Started\" \"OK\"\n"
                 "window \"" +
                     title() +
                     "\"\n"
                     "tab \"Depo&sits and Other Transactions\"\n"
                     "row #16 1\n"
                     "press #17\n"
                     "type ?MOD:EndingBal \"1260.00\"\n"
                     "expect ?MOD:Difference \"0.00\"\n"
                     "press \"&OK\"\n"
                     "answer \"Preview the Reconciliation Report\" \"Yes\"\n"
                     "preview pdf\n"
                     "answer \"PDF File Created\" \"OK\"\n"),
            "");
  EXPECT_EQ(count("GL01", "SOURCE = 'CD' AND RECONCILED = 'C'"), 2);
  std::vector<std::filesystem::path> pdfs;
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(folder_) / "REPORTS" / "CR"))
    pdfs.push_back(e.path().filename());
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0].string().substr(0, 11), "RECONCILIAT");
}

}  // namespace
}  // namespace quindle

namespace quindle {
namespace {

// A row changed in place: its date opens as the column shows it and typed over, Alt+Down opens the
// calendar; an amount opens typed over; the post month is one of 1 to 18, "07" being 7; a value an
// editor refuses is told and the editor stays open.
TEST_F(ReconWindowTest, AChangedAdjustmentIsTypedOverAndItsRefusalsAreTold) {
  begun();
  addAdjustment("25.00", "0", kOffset, 6);
  auto keys = [](const std::string& text) {
    std::string out;
    for (char c : text) out += "key #3 " + std::string(1, c) + "\n";
    return out;
  };
  auto backspaces = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "key #3 Backspace\n";
    return out;
  };
  const rt::Date changed = kPeriodEnd - 3;
  const std::string date = rt::clip(rt::format(rt::Value(changed), "@D1"));
  EXPECT_EQ(
      play(CriteriaForCheckReconciliation,
           "answer \"Already Started\" \"OK\"\nwindow \"" + title() +
               "\"\npress \"&Adjustments\"\n"
               "window \"Other Transactions To Be Added\"\nrow #3 1\npress \"Ch&ange\"\n"
               "key #3 Alt+Down\nwindow \"Calendar\"\npress \"&Cancel\"\n"
               "window \"Other Transactions To Be Added\"\n" +
               keys(date) + "key #3 Tab\nkey #3 Tab\nkey #3 Tab\n" + keys("25.0030") +
               "key #3 Tab\nanswer \"\\\"25.0030\\\" has more than the 2 decimal places kept.\" "
               "\"OK\"\n" +
               backspaces(7) + keys("30") + "key #3 Tab\nkey #3 Tab\nkey #3 Tab\n" + keys("19") +
               "key #3 Enter\nanswer \"\\\"19\\\" is not one of the choices: 1, 2,\" \"OK\"\n" +
               backspaces(2) + keys("07") +
               "key #3 Enter\nexpect ?MOD:IncreaseAdj \"30.00\"\npress \"Cl&ose\"\n"
               "window \"" +
               title() + "\"\nclose\nanswer \"To Save\" \"OK\"\n"),
      "");
  EXPECT_EQ(count("CHECKRECADJ",
                  "DATE = " + std::to_string(changed) + " AND DEBITAMT = 3000 AND POSTMONTH = 7"),
            1);
}

TEST_F(ReconWindowTest, ClearedDateWindowCommitsTheDatesEntered) {
  begun();
  const std::string cleared = rt::clip(rt::format(rt::Value(kPeriodEnd - 1), "@D1"));
  std::string keys;
  for (char c : cleared)
    keys += std::string("key #3 ") + (c == '/' ? "/" : std::string(1, c)) + "\n";
  EXPECT_EQ(play(CriteriaForCheckRecUsingClearedDate,
                 "answer \"Already Started\" \"OK\"\n"
                 "window \"" +
                     title() +
                     "\"\n"
                     "expect ?MOD:ClearedCheckBal \"0.00\"\n"
                     "row #3 1\n"
                     "press \"Cleared &Date\"\n" +
                     keys +
                     "key #3 Enter\n"
                     "expect ?MOD:ClearedCheckBal \"100.00\"\n"
                     "type ?MOD:EndingBal \"900.00\"\n"
                     "expect ?MOD:Difference \"0.00\"\n"
                     "press \"&OK\"\n"
                     "answer \"Preview the Reconciliation Report\" \"Cancel\"\n"),
            "");
  const std::string date = std::to_string(kPeriodEnd - 1);
  EXPECT_EQ(count("AP06CHECKHISTORY", "CheckNo = 900 AND Status = 'C' AND ClearedDate = " + date),
            1);
  EXPECT_EQ(count("AP06CHECKHISTORY", "CheckNo = 901 AND Status = ''"), 1);
  EXPECT_EQ(count("CHECKREC2", "CHKNUM = 900 AND CLEAREDDATE = " + date), 1);
}

// A check row with an amount and a cleared date but neither a check number nor a payee is listed,
// dated, counted in "Cleared Checks:" and committed: the window's difference of 0.00 is the
// commit's.
TEST_F(ReconWindowTest, ClearedDateWindowCountsAndCommitsEveryDatedCheckItShows) {
  begun();
  rt::Database::exec("UPDATE CHECKREC1 SET CHKNUM = 0, CHKPAYEENAME = '', CLEAREDDATE = " +
                     std::to_string(kPeriodEnd - 1) + " WHERE CHKNUM = 901");
  EXPECT_EQ(play(CriteriaForCheckRecUsingClearedDate,
                 "answer \"Already Started\" \"OK\"\n"
                 "window \"" +
                     title() +
                     "\"\n"
                     "expect ?MOD:ClearedCheckBal \"60.00\"\n"
                     "type ?MOD:EndingBal \"940.00\"\n"
                     "expect ?MOD:Difference \"0.00\"\n"
                     "press \"&OK\"\n"
                     "answer \"Preview the Reconciliation Report\" \"Cancel\"\n"),
            "");
  EXPECT_EQ(
      count("CHECKREC2", "CHKAMOUNT = 6000 AND CLEAREDDATE = " + std::to_string(kPeriodEnd - 1)),
      1);
  EXPECT_EQ(count("CHECKRECBANK", "BEGINNINGBALANCE = 94000"), 1);
}

// A saved row of the account spelled with a trailing blank (as older versions and other programs
// wrote them) is the account's: both windows open on the saved reconciliation with it among its
// items, the commit marks it and the discard removes it with the others.
TEST_F(ReconWindowTest, ASavedRowSpelledWithATrailingBlankIsTheAccountsInBothWindows) {
  const testing::WalkGuard guard;
  struct Case {
    const char* what;
    cmn::WorkOutcome (*procedure)();
    std::string steps;
    long committed;  // history rows of check 901
  };
  const Case cases[] = {
      {"tagged and committed", CriteriaForCheckReconciliation,
       "row #3 2\npress #4\nexpect ?MOD:ClearedCheckBal \"60.00\"\n"
       "type ?MOD:EndingBal \"940.00\"\nexpect ?MOD:Difference \"0.00\"\npress \"&OK\"\n"
       "answer \"Preview the Reconciliation Report\" \"Cancel\"\n",
       1},
      {"discarded", CriteriaForCheckRecUsingClearedDate,
       "close\nanswer \"To Save This Reconciliation\" \"Cancel\"\n", 0},
  };
  for (const Case& c : cases) {
    if (&c != cases) {  // a fresh data folder for each case
      TearDown();
      SetUp();
    }
    SCOPED_TRACE(c.what);
    begun();
    rt::Database::exec("UPDATE CHECKREC1 SET ACCOUNT = '1010-00 ' WHERE CHKNUM = 901");
    EXPECT_EQ(play(c.procedure, "answer \"Already Started\" \"OK\"\nwindow \"" + title() +
                                    "\"\nexpect ?LOC:ItemsInTransit \"90.00\"\n" + c.steps),
              "");
    EXPECT_EQ(count("CHECKREC1"), 0);
    EXPECT_EQ(count("CHECKREC2", "CHKNUM = 901"), c.committed);
  }
}

// A table the account's steps read is damaged: the failed read is told once, whole with its code,
// never as "not in Manage Bank Accounts" or as an account without checks; the typed account stays,
// nothing is loaded, and OK commits nothing on it.
TEST_F(ReconWindowTest, ADamagedTableIsToldAndNothingIsLoadedOrCommitted) {
  const char* const tables[] = {"AP06CHECKHISTORY", "CHECKRECBANK"};
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed); restore it from a backup (SQLite code 11)\" \"OK\"\n";
  for (const char* table : tables) {
    SCOPED_TRACE(table);
    TearDown();
    SetUp();
    twoAccounts();
    ASSERT_EQ(qev_testing::damageTable(folder_ + "/qevdata.sqlite", table), "");
    EXPECT_EQ(play(CriteriaForCheckReconciliation,
                   newReconciliation() + "type ?MOD:AccountToRec \"1010-00\"\n" + damaged +
                       "expect ?MOD:AccountToRec \"1010-00\"\n" +
                       qev_testing::leftAgainAndToldAgain("?MOD:AccountToRec", "\"&OK\"", damaged) +
                       "close\n"),
              "");
    EXPECT_EQ(count("CHECKREC1"), 0);
    EXPECT_EQ(count("CHECKRECBEGBAL") + count("CHECKREC2"), 0);
  }
}

}  // namespace
}  // namespace quindle
