// The history purge under scripts: no date, all accounts, one account, each confirmation answer,
// the payroll restriction, the module's remembered values, and all-or-nothing deletes.
#include "quindle/purge/history_purge.h"
#include "quindle/quindle_test_support.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "testing/killed_at_write.h"
#include "testing/other_process_claim.h"

namespace quindle::testing {
namespace {

class Purge : public BankWindows {
 protected:
  // The purge's claim file lives in the data folder.
  void SetUp() override {
    BankWindows::SetUp();
    rt::Paths::setDataFolder(folder_);
  }
  void TearDown() override {
    rt::Paths::reset();
    BankWindows::TearDown();
  }
  // Rows left per account and file: "1000:H2 B1 1010:H0 B1" style summary.
  static std::string left() {
    std::string out;
    for (const char* account : {"1000", "1010"}) {
      int h = 0, b = 0;
      glo::CHECKREC2.clear();
      glo::CHECKREC2.Access.SetFirst("BYACCOUNT");
      while (glo::CHECKREC2.Access.TryNext().found())
        h += glo::CHECKREC2.ACCOUNT.clipped() == account;
      glo::CHECKRECBEGBAL.clear();
      glo::CHECKRECBEGBAL.Access.SetFirst("PKBANKACCTRECONDATE");
      while (glo::CHECKRECBEGBAL.Access.TryNext().found())
        b += glo::CHECKRECBEGBAL.BANKACCOUNT.clipped() == account;
      out += std::string(out.empty() ? "" : " ") + account + ":H" + std::to_string(h) + " B" +
             std::to_string(b);
    }
    return out;
  }
  static constexpr const char* kAllRows = "1000:H4 B2 1010:H2 B2";
  // Lookup-button steps that set the date (and account) from rows of the reconciliations list,
  // in account-then-date order: 1 = 1000 Jan 31, 2 = 1000 Feb 29, 3 = 1010 Jan 31, 4 = 1010 Mar 31.
  static std::string dateFromRow(int row) {
    return "press #5\nwindow \"Bank Reconciliations\"\nrow #6 " + std::to_string(row) +
           "\npress \"&Select\"\nwindow \"Purge Old Reconciliation Data\"\n";
  }
  static std::string accountFromRow(int row) {
    return "press #9\nwindow \"Bank Reconciliations\"\nrow #6 " + std::to_string(row) +
           "\npress \"&Select\"\nwindow \"Purge Old Reconciliation Data\"\n";
  }
};

TEST_F(Purge, WithoutADateNothingIsPurged) {
  EXPECT_EQ(play("window \"Purge Old Reconciliation Data\"\npress \"&OK\"\nanswer \"You Must Enter "
                 "A Date\" \"OK\"\n"
                 "press \"&Cancel\"\n",
                 CriteriaForBankReconciliatonPurge),
            "");
  EXPECT_EQ(left(), kAllRows);
}

TEST_F(Purge, AllAccountsOrOneAccountOnOrBeforeTheDate) {
  struct Case {
    std::string steps;
    std::string question;
    std::string left;
  };
  const Case cases[] = {
      // Feb 29: both accounts' January and February rows go; 1010's row of Mar 1 stays.
      {dateFromRow(2), "All Reconciliations Done On or Before 02/29/24 Will Be Purged",
       "1000:H1 B0 1010:H1 B1"},
      // Mar 31 for 1000 only: every 1000 row goes, 1010 keeps all.
      {accountFromRow(1) + dateFromRow(4),
       "Reconciliations Done On or Before 03/31/24 Will Be Purged For Account 1000",
       "1000:H0 B0 1010:H2 B2"},
  };
  for (const Case& c : cases) {
    if (&c != cases) {  // a fresh data folder for each case
      TearDown();
      SetUp();
    }
    SCOPED_TRACE(c.question);
    EXPECT_EQ(
        play("window \"Purge Old Reconciliation Data\"\n" + c.steps + "press \"&OK\"\nanswer \"" +
                 c.question + "\" \"OK\"\nanswer \"Purge Complete\" \"OK\"\n",
             CriteriaForBankReconciliatonPurge),
        "");
    EXPECT_EQ(left(), c.left);
  }
}

// The program killed at any write of the purge: every selected row is gone, or none is.
TEST_F(Purge, KilledAtAnyWriteThePurgeIsWholeOrNotDone) {
  PurgeRequest request;
  request.dateTo = feb;
  const long writes = qev::testing::killAtEveryWrite<std::string>(
      [&] {
        if (!purgeReconciliationHistory(request).committed)
          throw std::runtime_error("purge failed");
      },
      [] { return left(); });
  EXPECT_GE(writes, 6);
  EXPECT_EQ(left(), "1000:H1 B0 1010:H1 B1");
}

// One account's history may carry its spellings (another letter case, trailing blanks, as the
// commit writes each work row's) mixed in the account's key: its purge takes every one of them,
// and nothing of another account.
TEST_F(Purge, OneAccountsPurgeTakesEverySpellingOfIt) {
  const WalkGuard guard;
  for (const char* account : {"1010-AB", "1010-ab", "1010-AB ", "1010-AB", "1010-ABC"}) {
    history("X", jan);
    rt::Database::exec("UPDATE CHECKREC2 SET ACCOUNT = '" + std::string(account) +
                       "' WHERE ACCOUNT = 'X'");
  }
  PurgeRequest request;
  request.dateTo = mar;
  request.account = "1010-Ab";
  EXPECT_TRUE(purgeReconciliationHistory(request).committed);
  rt::Statement left(
      rt::Database::connection(),
      "SELECT group_concat(ACCOUNT, '|') FROM CHECKREC2 WHERE ACCOUNT LIKE '1010-%'");
  ASSERT_TRUE(left.step());
  EXPECT_EQ(left.columnText(0), "1010-ABC");
}

// A purge another program is running on the data folder: OK says who runs it, deletes nothing,
// and the window stays for another try.
TEST_F(Purge, APurgeAnotherProgramRunsIsRefused) {
  {
    qev::testing::ClaimInOtherProcess other(kHistoryPurgeClaim, "JSMITH");
    EXPECT_EQ(play("window \"Purge Old Reconciliation Data\"\n" + dateFromRow(2) +
                       "press \"&OK\"\nanswer \"Will Be Purged\" \"OK\"\n"
                       "answer \"The reconciliation history purge is in use by \\\"JSMITH "
                       "(process\" \"OK\"\n"
                       "press \"&Cancel\"\n",
                   CriteriaForBankReconciliatonPurge),
              "");
    EXPECT_EQ(left(), kAllRows);
  }
}

TEST_F(Purge, CancelInTheConfirmationKeepsEverythingAndTheWindowRemembersItsValues) {
  EXPECT_EQ(play("window \"Purge Old Reconciliation Data\"\n" + accountFromRow(3) + dateFromRow(4) +
                     "press \"&OK\"\nanswer \"Will Be Purged For Account 1010\" \"Cancel\"\n"
                     "expect ?MOD:BANKACCOUNT \"1010\"\npress \"&Cancel\"\n",
                 CriteriaForBankReconciliatonPurge),
            "");
  EXPECT_EQ(left(), kAllRows);
  // Opened again while the library stays loaded: the last date and account.
  EXPECT_EQ(play("window \"Purge Old Reconciliation Data\"\nexpect ?MOD:DATETO \"03/31/2024\"\n"
                 "expect ?MOD:BANKACCOUNT \"1010\"\npress \"&Cancel\"\n",
                 CriteriaForBankReconciliatonPurge),
            "");
}

TEST_F(Purge, AUserBarredFromPayrollCannotPurgeAPayrollAccount) {
  glo::GLO_LIMITCRPAYACCT = "Y";
  EXPECT_EQ(
      play("window \"Purge Old Reconciliation Data\"\n" + accountFromRow(3) + dateFromRow(4) +
               "press \"&OK\"\nanswer \"security prevents you from reconciling Payroll\" \"OK\"\n"
               "expect ?MOD:BANKACCOUNT \"\"\n"
               "press \"&OK\"\nanswer \"All Reconciliations\" \"OK\"\n"
               "answer \"Payroll: the reconciliations of account 1010.\" \"OK\"\n",
           CriteriaForBankReconciliatonPurge),
      "");
  // Purging every account leaves the payroll account's history alone, and says so.
  EXPECT_EQ(left(), "1000:H0 B0 1010:H2 B2");
  glo::GLO_LIMITCRPAYACCT = "";
}

TEST_F(Purge, AFailedDeleteUndoesThePurgeWhole) {
  rt::Database::exec(
      "CREATE TRIGGER fault BEFORE DELETE ON CHECKRECBEGBAL WHEN OLD.BANKACCOUNT = '1010' "
      "BEGIN SELECT RAISE(ABORT, 'fault'); END");
  PurgeRequest request;
  request.dateTo = mar;
  EXPECT_FALSE(purgeReconciliationHistory(request).committed);
  EXPECT_EQ(left(), kAllRows);
  // The window says so and stays open.
  EXPECT_EQ(
      play("window \"Purge Old Reconciliation Data\"\n" + dateFromRow(4) +
               "press \"&OK\"\nanswer \"All Reconciliations\" \"OK\"\nanswer \"fault\" \"OK\"\n"
               "answer \"no reconciliation records were deleted\" \"OK\"\npress \"&Cancel\"\n",
           CriteriaForBankReconciliatonPurge),
      "");
  EXPECT_EQ(left(), kAllRows);
}

}  // namespace
}  // namespace quindle::testing
