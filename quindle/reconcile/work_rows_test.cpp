// An account's adjustments read from a work file that holds other accounts' and unassigned ones,
// and their sums; which rows are an account's checks, deposits and cleared checks, and their sums.
#include "quindle/reconcile/work_rows.h"

#include <gtest/gtest.h>

#include "quindle/quindle_test_support.h"
#include "runtime/data/database.h"
#include "runtime/data/view.h"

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
    while (view.Next() == 0) ids.push_back(w.TAGGINGFIELD);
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

}  // namespace
}  // namespace quindle
