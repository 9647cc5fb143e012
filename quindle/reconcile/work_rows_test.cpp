// An account's adjustments read from a work file that holds other accounts' and unassigned ones,
// and their sums.
#include "quindle/reconcile/work_rows.h"

#include <gtest/gtest.h>

#include "quindle/quindle_test_support.h"
#include "runtime/data/database.h"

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

}  // namespace
}  // namespace quindle
