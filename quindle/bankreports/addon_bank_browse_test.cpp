// The add-on's bank balances browse: each change of tab rebuilds the list's columns in the tab's
// order, the account number first on the account tab and the description first on the other.
#include "common/work_outcome.h"
#include "quindle/quindle_test_support.h"
#include "runtime/core/picture.h"

namespace quindle {
cmn::WorkOutcome BrowseBankAccountsinQuindleForZKMod();

namespace {

using testing::AddOnWindows;
using testing::money;

TEST_F(AddOnWindows, EachTabShowsTheListInItsOrdersColumns) {
  const std::string account = rt::format(rt::Value("1010"), "@s15");
  const std::string description = rt::format(rt::Value("Operating Cash"), "@s30");
  const std::string balance = rt::format(rt::Value(money("1000.00")), "@n-14.2");
  const std::string accountFirst = account + "|" + description + "|" + balance;
  const std::string descriptionFirst = description + "|" + account + "|" + balance;
  EXPECT_EQ(play("window \"Enter/Modify Bank Account Balances\"\n"
                 "expect #6 \"" +
                     accountFirst +
                     "\"\n"
                     "tab \"  D&escription\"\n"
                     "expect #6 \"" +
                     descriptionFirst +
                     "\"\n"
                     "tab \"  A&ccount Number\"\n"
                     "expect #6 \"" +
                     accountFirst +
                     "\"\n"
                     "press \"Cl&ose\"\n",
                 BrowseBankAccountsinQuindleForZKMod),
            "");
}

}  // namespace
}  // namespace quindle
