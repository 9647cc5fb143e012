// The add-on's purge windows under scripts: their questions and counts, all or nothing when the
// program is killed at any write (the end-of-period save of items in transit too), and a job
// another program runs on the account refused.
#include <functional>

#include "common/work_outcome.h"
#include "globaldata/checkrec_records.h"
#include "quindle/outstanding_items.h"
#include "quindle/purge/addon_purge.h"
#include "quindle/quindle_test_support.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"
#include "testing/failing_disk.h"
#include "testing/killed_at_write.h"
#include "testing/other_process_claim.h"

namespace quindle {
cmn::WorkOutcome CriteriaForOutstandingItemsReport();

namespace {

using testing::AddOnWindows;
using testing::money;

TEST_F(AddOnWindows, PurgesAskForPeriodAndYearAndCountWhatTheyDeleted) {
  EXPECT_EQ(play("window \"Purge Cleared Transactions\"\n"
                 "type ?LOC:ACCOUNT \"1010\"\n"
                 "press \"&Purge\"\nanswer \"Please enter the period to purge.\" \"OK\"\n"
                 "type ?LOC:PERIOD \"03\"\n"
                 "press \"&Purge\"\nanswer \"Please enter the year to purge.\" \"OK\"\n"
                 "type ?LOC:YEAR \"2023\"\n"
                 "press \"&Purge\"\nanswer \"0 Records Deleted.\" \"OK\"\n",
                 CriteriaForClearedTransactionPurgeZK),
            "");
  EXPECT_EQ(
      play("window \"Purge Cleared Transactions\"\ntype ?LOC:ACCOUNT \"1010\"\ntype ?LOC:PERIOD "
           "\"03\"\n"
           "type ?LOC:YEAR \"2024\"\npress \"&Purge\"\nanswer \"2 Records Deleted.\" \"OK\"\n",
           CriteriaForClearedTransactionPurgeZK),
      "");
  glo::ZKQUINDLEBANK.clear();
  glo::ZKQUINDLEBANK.ACCOUNT = "1010";
  ASSERT_TRUE(glo::ZKQUINDLEBANK.Access.TryFetch("BYACCOUNTNUMBER").found());
  EXPECT_EQ(rt::Decimal(glo::ZKQUINDLEBANK.BEGINNINGBALANCE), money("1500.00"));
  EXPECT_EQ(
      play("window \"Purge Saved Items In Transit\"\ntype ?LOC:ACCOUNT \"1010\"\ntype ?LOC:PERIOD "
           "\"03\"\n"
           "type ?LOC:YEAR \"2024\"\npress \"&Purge\"\nanswer \"0 Records Deleted.\" \"OK\"\n",
           CriteriaForItemInTransitPurgeZK),
      "");
}

// The disk reports an error as the purge is committed, and the file is read back: a purge that
// did not reach it is told as not saved, deletes nothing, and is made by the next Purge; one that
// did is told as saved and the window closes, offering no second purge.
TEST_F(AddOnWindows, APurgeTheDiskReportedIsToldByWhatTheFileHolds) {
  const std::string purge =
      "window \"Purge Cleared Transactions\"\ntype ?LOC:ACCOUNT \"1010\"\ntype ?LOC:PERIOD "
      "\"03\"\ntype ?LOC:YEAR \"2024\"\npress \"&Purge\"\n";
  {
    qev_testing::FailingDisk disk;
    rt::Database::ensureTable(glo::ZKCHECKRECHIST);
    disk.refuseCommitOf("ZKCHECKRECHIST", qev_testing::FailingDisk::Sync::Journal);
    EXPECT_EQ(
        play(purge + "answer \"The purge was not saved: the disk reported an error writing the "
                     "data file qevdata.sqlite\" \"OK\"\n"
                     "press \"&Purge\"\nanswer \"2 Records Deleted.\" \"OK\"\n",
             CriteriaForClearedTransactionPurgeZK),
        "");
    EXPECT_EQ(disk.refusedSyncs(), 1);
  }
  EXPECT_EQ(
      play(purge + "answer \"0 Records Deleted.\" \"OK\"\n", CriteriaForClearedTransactionPurgeZK),
      "");
  glo::ZKCHECKRECINTRANSIT.Access.UseFile();
  glo::ZKCHECKRECINTRANSIT.clear();
  glo::ZKCHECKRECINTRANSIT.ACCOUNT = "1010";
  glo::ZKCHECKRECINTRANSIT.PERIOD = "202403";
  ASSERT_EQ(glo::ZKCHECKRECINTRANSIT.Access.TryInsert(), 0);
  qev_testing::FailingDisk disk;
  rt::Database::ensureTable(glo::ZKCHECKRECINTRANSIT);
  disk.refuseCommitOf("ZKCHECKRECINTRANSIT", qev_testing::FailingDisk::Sync::Checkpoint);
  EXPECT_EQ(play("window \"Purge Saved Items In Transit\"\ntype ?LOC:ACCOUNT \"1010\"\ntype "
                 "?LOC:PERIOD \"03\"\ntype ?LOC:YEAR \"2024\"\npress \"&Purge\"\n"
                 "answer \"The purge was saved, but the disk reported an error while making it "
                 "durable\" \"OK\"\n",
                 CriteriaForItemInTransitPurgeZK),
            "");
  EXPECT_EQ(disk.refusedSyncs(), 1);
  EXPECT_EQ(glo::ZKCHECKRECINTRANSIT.Access.Records(), 0);
}

// Every row of the add-on's files, for all-or-nothing checks.
std::vector<std::string> addOnRows() {
  std::vector<std::string> rows;
  for (const char* table : {"ZKCHECKRECHIST", "ZKQUINDLEBANK", "ZKCHECKRECINTRANSIT"}) {
    rt::Statement st(rt::Database::connection(),
                     std::string("SELECT * FROM ") + table + " ORDER BY qev_pos");
    while (st.step()) {
      std::string row = table;
      for (int i = 0; i < sqlite3_column_count(st.get()); ++i)
        row += "|" + std::string(st.columnIsNull(i) ? "NULL" : st.columnText(i));
      rows.push_back(row);
    }
  }
  return rows;
}

// The program killed at any write of either purge or of the end-of-period save: the rows through
// the period are gone (and their net is in the add-on balance), or nothing changed; the month's
// saved items are the old ones or the new ones.
TEST_F(AddOnWindows, KilledAtAnyWriteAPurgeOrSaveIsWholeOrNotDone) {
  OutstandingItems items;
  items.deposits.push_back({day(3), "Deposit in transit", money("75.00"), 0});
  items.checks.push_back({301, day(5), "V00001 - Acme Office Supply", money("20.00")});
  ASSERT_TRUE(saveItemsInTransit("1010", "202403", items));  // an earlier save of the month
  items.checks.push_back({302, day(6), "V00002 - Beta Paper", money("30.00")});
  struct Case {
    const char* name;
    std::function<bool()> job;
  };
  const Case cases[] = {
      {"end-of-period save", [&] { return saveItemsInTransit("1010", "202403", items); }},
      {"cleared purge", [] { return purgeClearedTransactions("1010", "202403").value_or(0) == 2; }},
      {"in-transit purge", [] { return purgeItemsInTransit("1010", "202403").value_or(0) == 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long writes = qev::testing::killAtEveryWrite<std::vector<std::string>>(
        [&] {
          if (!c.job()) throw std::runtime_error("not done");
        },
        [] { return addOnRows(); });
    EXPECT_GE(writes, 3);
  }
}

// A purge or an end-of-period save another program is running on the account: the window says who
// runs it (a purge window stays open for another try) and nothing is deleted or saved.
TEST_F(AddOnWindows, AJobAnotherProgramRunsOnTheAccountIsRefused) {
  struct Case {
    std::string subject, steps;
    cmn::WorkOutcome (*procedure)();
  };
  const std::string period =
      "type ?LOC:ACCOUNT \"1010\"\ntype ?LOC:PERIOD \"03\"\ntype ?LOC:YEAR \"2024\"\n";
  const Case cases[] = {
      {addOnPurgeClaim(true, "1010"),
       "window \"Purge Cleared Transactions\"\n" + period +
           "press \"&Purge\"\n"
           "answer \"The period purge of bank account 1010 is in use by \\\"JSMITH (process\" "
           "\"OK\"\nclose\n",
       CriteriaForClearedTransactionPurgeZK},
      {addOnPurgeClaim(false, "1010"),
       "window \"Purge Saved Items In Transit\"\n" + period +
           "press \"&Purge\"\n"
           "answer \"The period purge of bank account 1010 is in use by \\\"JSMITH (process\" "
           "\"OK\"\nclose\n",
       CriteriaForItemInTransitPurgeZK},
      {itemsInTransitClaim("1010"),
       "window \"Items in Transit Report\"\ntype ?MOD:ACCOUNTTOPRINT \"1010\"\n"
       "type ?MOD:PERIODEND \"03/31/2024\"\nchoose ?MOD:ENDOFPERIOD \"Y\"\npress \"&OK\"\n"
       "answer \"The items-in-transit save of bank account 1010 is in use by \\\"JSMITH\" \"OK\"\n",
       CriteriaForOutstandingItemsReport},
  };
  addPayables(300, day(2), "50.00", "V00001", "C", "");  // what an end-of-period run would save
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = "1010";
  ASSERT_TRUE(glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found());
  glo::CHECKRECBANK.USEAP = "1";
  ASSERT_EQ(glo::CHECKRECBANK.Access.TryUpdate(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    qev::testing::ClaimInOtherProcess other(c.subject, "JSMITH");
    EXPECT_EQ(play(c.steps, c.procedure), "");
    EXPECT_EQ(glo::ZKCHECKRECHIST.Access.Records(), 2);
    EXPECT_EQ(glo::ZKCHECKRECINTRANSIT.Access.Records(), 0);
  }
}

// The add-on's bank balances cannot be read (their table damaged): the account's lookup says so,
// whole with its code, and keeps the account typed; Purge, which looks the account up again, says
// so again; no count is shown and no row is deleted.
TEST_F(AddOnWindows, APurgeThatCannotReadTheBankBalancesDeletesNothing) {
  const auto history = [] {
    rt::Statement st(rt::Database::connection(), "SELECT COUNT(*) FROM ZKCHECKRECHIST");
    return st.step() ? st.columnInt(0) : -1;
  };
  const int64_t before = history();
  ASSERT_GT(before, 0);
  ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), "ZKQUINDLEBANK"), "");
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed)\" \"OK\"\n";
  EXPECT_EQ(play("window \"Purge Cleared Transactions\"\ntype ?LOC:ACCOUNT \"1010\"\n" + damaged +
                     "expect ?LOC:ACCOUNT \"1010\"\n" +
                     qev_testing::leftAgainAndToldAgain("?LOC:ACCOUNT", "\"&Purge\"", damaged) +
                     "close\n",
                 CriteriaForClearedTransactionPurgeZK),
            "");
  EXPECT_EQ(history(), before);
  // Past the lookups, the purge reads the balance after deleting the rows: the failed read undoes
  // the deletes with the purge's transaction.
  EXPECT_THROW(purgeClearedTransactions("1010", "202403"), rt::ReadFailed);
  EXPECT_EQ(history(), before);
}

}  // namespace
}  // namespace quindle
