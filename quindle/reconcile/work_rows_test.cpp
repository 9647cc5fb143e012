// An account's adjustments read from a work file that holds other accounts' and unassigned ones,
// and their sums; which rows are an account's checks, deposits and cleared checks, and their sums;
// every walk over an account's rows whatever their spelling.
#include "quindle/reconcile/work_rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "quindle/quindle_test_support.h"
#include "quindle/reconcile/recon_claim.h"
#include "runtime/data/database.h"
#include "runtime/data/view.h"
#include "testing/failing_disk.h"
#include "testing/recording_message_boxes.h"

namespace quindle {
namespace {

using testing::money;

class WorkRowsTest : public testing::ReconFixture {
 protected:
  void SetUp() override {
    ReconFixture::SetUp();
    ASSERT_EQ(glo::CHECKRECADJ.Access.Open(), 0);
  }
  void TearDown() override {
    glo::CHECKRECADJ.Access.Close();
    ReconFixture::TearDown();
  }
};

TEST_F(WorkRowsTest, AnAccountsAdjustmentsInRowOrderAndTheirSums) {
  addAdjustment("10.00", "0", "6500-00");
  addAdjustment("99.00", "0", "OTHER");
  addAdjustment("0", "4.00", "6600-00");
  addAdjustment("77.00", "0", "UNASSIGNED");
  addAdjustment("2.50", "0", "6700-00");
  rt::Database::exec("UPDATE CHECKRECADJ SET ACCOUNT = '1020-00' WHERE OFFSETACCT = 'OTHER'");
  rt::Database::exec("UPDATE CHECKRECADJ SET ACCOUNT = '' WHERE OFFSETACCT = 'UNASSIGNED'");
  const std::vector<WorkAdjustment> rows = readAdjustments("1010-00");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].offset, "6500-00");
  EXPECT_EQ(rows[1].offset, "6600-00");
  EXPECT_EQ(rows[2].offset, "6700-00");
  const AdjustmentSums sums = sumAdjustments(rows);
  EXPECT_EQ(sums.increase, money("12.50"));
  EXPECT_EQ(sums.decrease, money("4.00"));
  EXPECT_EQ(sums.rows, 3);
}

// The window's end discards the account's work: nothing is written when there is none (a commit
// removed it), and a discard that fails is told naming the work rows, which stay.
TEST_F(WorkRowsTest, DiscardingWritesNothingWhenThereIsNoneAndAFailureNamesTheWorkRows) {
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  const int changes = sqlite3_total_changes(rt::Database::connection());
  discardWork(kBank);
  EXPECT_EQ(sqlite3_total_changes(rt::Database::connection()), changes);
  addAdjustment("10.00", "0");
  {
    qev_testing::FailingDisk disk;
    glo::CHECKRECADJ.Access.Close();
    ASSERT_EQ(glo::CHECKRECADJ.Access.Open(), 0);
    disk.refuseCommitOf("CHECKRECADJ", qev_testing::FailingDisk::Sync::Journal);
    discardWork(kBank);
  }
  rt::setMessageBoxService(nullptr);
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].text,
            "The work rows of the reconciliation of account 1010-00 were not removed: the disk "
            "reported an error writing the data file qevdata.sqlite (disk I/O error); have the "
            "disk checked if it happens again (SQLite code 10). They stay as they were.");
  EXPECT_EQ(readAdjustments(kBank).size(), 1u);
}

// One rule says which rows are an account's checks, deposits and cleared checks: the lists' view
// filters select the rows the predicates of the totals and the commit take, the account compared
// ignoring case as its keys compare it.
TEST_F(WorkRowsTest, TheListsFiltersAndTheTotalsTakeTheSameRows) {
  struct Row {
    const char* account;
    const char* payee;
    const char* amount;
    const char* reference;
    const char* other;
    rt::Date cleared;
  };
  const Row rows[] = {
      {"1010-XY", "Coastal Paper", "100.00", "", "0", 0},  // a check
      {"1010-XY", "", "60.00", "", "0", kPeriodEnd},       // dated, with no number and no payee
      {"1010-xy", "Payee", "0", "", "0", kPeriodEnd},      // a check of nothing, dated
      {"1010-XY", "", "0", "Deposit", "250.00", 0},        // a deposit
      {"1010-Xy", "", "0", "", "-12.00", kPeriodEnd},      // a deposit with a date: no check
      {"1010-XY", "", "0", "", "0", kPeriodEnd},           // nothing
      {"1020-00", "Other", "7.00", "Other", "8.00", kPeriodEnd},  // another account's
  };
  auto& w = glo::CHECKREC1;
  w.Access.UseFile();
  for (const Row& r : rows) {
    w.clear();
    w.ACCOUNT = r.account;
    w.CHKPAYEENAME = r.payee;
    w.CHKAMOUNT = money(r.amount);
    w.OTHERREFERENCE = r.reference;
    w.OTHERAMOUNT = money(r.other);
    w.CLEAREDDATE = r.cleared;
    ASSERT_EQ(w.Access.TryInsert(), 0) << w.Access.Error();
  }
  const std::string account = "1010-xY";
  auto listed = [&](const std::string& filter) {
    rt::View view(w.Access.file());
    view.bind("LOC:Account", [&] { return rt::Value(account); });
    EXPECT_EQ(view.setFilter(filter), 0) << view.Error();
    EXPECT_EQ(view.setOrderKey("BYTAGGINGKEY"), 0);
    EXPECT_EQ(view.Open(), 0);
    std::vector<uint32_t> ids;
    view.SetFirst();
    while (view.Next().found()) ids.push_back(w.TAGGINGFIELD);
    return ids;
  };
  std::vector<uint32_t> checks, deposits, cleared;
  rt::Decimal clearedSum;
  for (const WorkRow& r : readWorkRows(account)) {
    EXPECT_TRUE(sameWorkAccount(r.account, account));
    if (isCheckRow(r)) checks.push_back(r.id);
    if (isDepositRow(r)) deposits.push_back(r.id);
    if (isClearedCheck(r)) cleared.push_back(r.id);
  }
  EXPECT_EQ(checks, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(deposits, (std::vector<uint32_t>{4, 5}));
  EXPECT_EQ(cleared, (std::vector<uint32_t>{2, 3}));
  EXPECT_EQ(listed(checkListFilter("LOC:Account")), checks);
  EXPECT_EQ(listed(depositListFilter("LOC:Account")), deposits);

  const std::vector<WorkItem> items = readWorkItems(account);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(clearedCheckAmounts(items), money("60.00"));
  EXPECT_EQ(clearedCheckAmounts(account), money("60.00"));
  EXPECT_EQ(netTotal(items), money("78.00"));
  EXPECT_EQ(checkAmounts(items, {1, 2, 9}), money("160.00"));
  EXPECT_EQ(otherAmounts(items, {4, 5}), money("238.00"));
}

// Rows of one account spelled otherwise (another letter case, trailing blanks), as older versions
// and other programs wrote them, sort among other accounts' rows in the account keys: every walk
// ends and gives each account all of its rows and adjustments and only those, whichever spelling
// it is asked by: the accounts with saved work and their claims, the rows and items, the
// adjustments, the adoption of the rows spelled otherwise, and the removal of a reconciliation's
// work (a load's, a commit's, a discard's).
TEST_F(WorkRowsTest, EverySpellingOfAnAccountIsFoundAndEveryWalkEnds) {
  const testing::WalkGuard guard;
  auto& w = glo::CHECKREC1;
  w.Access.UseFile();
  const std::vector<std::string> rowAccounts = {
      // row id 1, 2, ...
      "1010-00", "1010-00 ", "1010-001", "1010-00", "ABC", "1010-00  ", "abc ", "Abc", "1010-0"};
  for (std::size_t i = 0; i < rowAccounts.size(); ++i) {
    w.clear();
    w.ACCOUNT = "X";
    w.CHKAMOUNT = money("1.00");
    ASSERT_EQ(w.Access.TryInsert(), 0) << w.Access.Error();
    rt::Database::exec("UPDATE CHECKREC1 SET ACCOUNT = '" + rowAccounts[i] +
                       "' WHERE TAGGINGFIELD = " + std::to_string(i + 1));
  }
  const std::vector<std::string> adjustmentAccounts = {"1010-00", "abc ", "1010-00 ", "ABC",
                                                       "1010-001"};
  for (std::size_t i = 0; i < adjustmentAccounts.size(); ++i) {
    addAdjustment("1.00", "0");
    rt::Database::exec("UPDATE CHECKRECADJ SET ACCOUNT = '" + adjustmentAccounts[i] +
                       "' WHERE SYSID = " + std::to_string(i + 1));
  }

  using Ids = std::vector<uint32_t>;
  struct Case {
    const char* account;
    Ids rows, adjustments;
  };
  const Case cases[] = {
      {"1010-00", {1, 2, 4, 6}, {1, 3}},
      {"1010-00  ", {1, 2, 4, 6}, {1, 3}},
      {"abc", {5, 7, 8}, {2, 4}},
      {"ABC ", {5, 7, 8}, {2, 4}},
      {"1010-001", {3}, {5}},
      {"1010-0", {9}, {}},
      {"1010", {}, {}},
  };
  auto adjustmentsListed = [](const std::string& account) {
    rt::View view(glo::CHECKRECADJ.Access.file());
    view.bind("LOC:Account", [&] { return rt::Value(account); });
    EXPECT_EQ(view.setFilter(adjustmentListFilter("LOC:Account")), 0) << view.Error();
    EXPECT_EQ(view.setOrderKey("BYSYSID"), 0);
    EXPECT_EQ(view.Open(), 0);
    Ids ids;
    view.SetFirst();
    while (view.Next().found()) ids.push_back(glo::CHECKRECADJ.SYSID);
    return ids;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.account + "\"");
    Ids rows, items, adjustments;
    for (const WorkRow& r : readWorkRows(c.account)) rows.push_back(r.id);
    for (const WorkItem& i : readWorkItems(c.account)) items.push_back(i.id);
    for (const WorkAdjustment& a : readAdjustments(c.account)) adjustments.push_back(a.id);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(items, c.rows);
    EXPECT_EQ(workRowsExist(c.account), !c.rows.empty());
    EXPECT_EQ(adjustments, c.adjustments);
  }

  // Each account once, in account order, under the spelling first found; the claims walk them.
  const std::vector<std::string> accounts = {"1010-0", "1010-00", "1010-001", "ABC"};
  EXPECT_EQ(workAccounts(), accounts);
  std::vector<std::unique_ptr<cmn::DataClaim>> held;
  for (const std::string& account : accounts) {
    SavedReconciliation saved = claimFirstSaved();
    EXPECT_EQ(saved.account, account);
    held.push_back(std::move(saved.claim));
  }
  EXPECT_EQ(claimFirstSaved().account, "");
  held.clear();

  // The adjustments list's filter compares the text stored: the account's adjustments spelled with
  // trailing blanks are shown once the account adopts them (as its resume and load do).
  EXPECT_EQ(adjustmentsListed("abc"), (Ids{4}));
  EXPECT_TRUE(adoptSpelledOtherwise("ABC "));
  EXPECT_EQ(adjustmentsListed("abc"), (Ids{2, 4}));
  EXPECT_EQ(count("CHECKREC1", "ACCOUNT = 'ABC' AND TAGGINGFIELD IN (5, 7)"), 2);
  EXPECT_EQ(adjustmentsListed("1010-00"), (Ids{1}));  // not adopted yet

  // Removed by one spelling, every spelling goes, and nothing of another account.
  EXPECT_TRUE(deleteWork("aBc"));
  EXPECT_TRUE(deleteWorkRows("1010-00 "));
  EXPECT_EQ(count("CHECKREC1", "TAGGINGFIELD IN (3, 9)"), 2);
  EXPECT_EQ(count("CHECKREC1"), 2);
  EXPECT_EQ(count("CHECKRECADJ", "SYSID IN (1, 3, 5)"), 3);
  EXPECT_EQ(count("CHECKRECADJ"), 3);
}

}  // namespace
}  // namespace quindle
