// The period add-on's cleared purge: the net of what it deletes goes into the add-on balance, so
// every later period keeps its beginning balance, and other accounts keep their rows.
#include "quindle/purge/addon_purge.h"

#include "quindle/cleared_period.h"
#include "quindle/quindle_test_support.h"

namespace quindle {
namespace {

using testing::AddOnReports;
using testing::money;

TEST_F(AddOnReports, PurgesKeepLaterBeginningBalancesAndOtherAccounts) {
  history("202312", 'C', "3.00");
  history("202401", 'D', "40.00");
  history("202401", 'A', "-2.00");
  history("202401", 'C', "0");  // deleted, no net
  history("202402", 'D', "7.00");
  history("202401", 'D', "99.00", "2020");
  const rt::Decimal before = clearedBeginningBalance("1010", "202403");
  EXPECT_EQ(purgeClearedTransactions("1010", "202312"), 1u);
  EXPECT_EQ(purgeClearedTransactions("1010", "202401"), 3u);
  EXPECT_EQ(clearedBeginningBalance("1010", "202403"), before);
  EXPECT_EQ(clearedBeginningBalance("1010", "202402"), money("1035.00"));
  EXPECT_EQ(purgeClearedTransactions("1010", "202001"), 0u);
  EXPECT_EQ(glo::ZKCHECKRECHIST.Access.Records(), 2);  // 202402 of 1010 and the other account's row

  // An account without its add-on balance row cannot take the net: nothing is purged.
  EXPECT_EQ(purgeClearedTransactions("2020", "202401"), std::nullopt);
  EXPECT_EQ(glo::ZKCHECKRECHIST.Access.Records(), 2);
}

// A purge that cannot be done says why, for the window's message.
TEST_F(AddOnReports, APurgeThatCannotBeDoneSaysWhy) {
  history("202401", 'D', "99.00", "2020");
  std::string why;
  EXPECT_EQ(purgeClearedTransactions("2020", "202401", &why), std::nullopt);
  EXPECT_EQ(why, "bank account 2020 has no add-on beginning balance to take their net");
  EXPECT_EQ(glo::ZKCHECKRECHIST.Access.Records(), 1);
}

}  // namespace
}  // namespace quindle
