// The period add-on and the reconciliation reprint: beginning balances across periods and years,
// the cleared period's sections and CSV blocks, the items in transit and their end-of-period
// save, and the reprint's totals.
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "quindle/bankreports/cleared_report.h"
#include "quindle/bankreports/last_recon_report.h"
#include "quindle/cleared_period.h"
#include "quindle/history_net.h"
#include "quindle/outstanding_items.h"
#include "quindle/purge/addon_purge.h"
#include "quindle/quindle_test_support.h"
#include "runtime/core/strings.h"

namespace quindle {
namespace {

using testing::AddOnReports;
using testing::money;

// The balance before 202403 is 1000.00 plus 10 − 3 − 2 = 5, giving 1005.00. Only periods earlier
// than the reporting one count, and only rows of account 1010.
TEST_F(AddOnReports, BeginningBalanceCountsEveryEarlierPeriodOfTheAccountOnly) {
  history("202312", 'D', "10.00");   // earlier year, later code: counts
  history("202401", 'C', "3.00");    // counts (-3)
  history("202401", 'A', "-2.00");   // counts (-2)
  history("202403", 'D', "500.00");  // the reporting period: not in the beginning balance
  history("202501", 'D', "900.00");  // a later year with an earlier code: never
  history("202401", 'D', "77.00", "2020");
  EXPECT_EQ(clearedBeginningBalance("1010", "202403"), money("1005.00"));
  // With no earlier period, the balance before 202312 is 1000.00 alone, which is the base the
  // other figures build on.
  EXPECT_EQ(clearedBeginningBalance("1010", "202312"), money("1000.00"));
  // An account with no rows and no base has a beginning balance of 0.
  EXPECT_EQ(clearedBeginningBalance("9999", "202403"), money("0"));

  struct Case {
    HistoryAmounts row;
    const char* net;
  };
  // With the flag set, the net is the first amount less the second, as in 10 − 4 = 6. With it
  // unset, the net is the third amount less the fourth: 40 gives 40 and 30 gives −30.
  const Case cases[] = {
      {{true, money("25"), money("0"), money("0"), money("0")}, "25"},
      {{true, money("0"), money("10"), money("0"), money("0")}, "-10"},
      {{true, money("10"), money("4"), money("0"), money("0")}, "6"},  // both, as entered
      {{false, money("0"), money("0"), money("40"), money("0")}, "40"},
      {{false, money("0"), money("0"), money("0"), money("30")}, "-30"},
      {{false, money("0"), money("0"), money("0"), money("0")}, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(historyNet(c.row), money(c.net));
}

// The row of account 2020 must not reach this account's adjustments.
TEST_F(AddOnReports, ClearedPeriodSectionsTotalsAndCsvBlocks) {
  history("202402", 'D', "5.00");
  history("202403", 'D', "150.00");
  history("202403", 'C', "30.00", "1010", 501);
  history("202403", 'A', "25.00");
  history("202403", 'A', "-10.00", "2020");  // another account's adjustment
  auto& t = glo::ZKCHECKRECINTRANSIT;
  t.clear();
  t.ACCOUNT = "1010";
  t.PERIOD = "202403";
  t.TYPE = "C";
  t.DATE = day(28);
  t.AMOUNT = money("40.00");
  t.CHECKNO = 777;
  t.PAYEE = "Bob Jones";
  ASSERT_EQ(t.Access.TryInsert(), 0);

  const ClearedPeriod p = gatherClearedPeriod("1010", "202403");
  // The beginning balance is 1000.00 plus the 5.00 of period 202402.
  EXPECT_EQ(p.beginning, money("1005.00"));
  EXPECT_EQ(p.totalDeposits, money("150.00"));
  // The check of 30.00 is kept as a negative total.
  EXPECT_EQ(p.totalChecks, money("-30.00"));
  EXPECT_EQ(p.totalAdjustments, money("25.00"));
  // The cleared ending is 1005 + 150 − 30 + 25 = 1150.00.
  EXPECT_EQ(p.endingCleared(), money("1150.00"));
  EXPECT_TRUE(p.depositsInTransit.empty());
  // The final ending takes away the 40.00 check in transit: 1150 − 40 = 1110.00.
  EXPECT_EQ(p.finalEnding(), money("1110.00"));
  // Each section is a header row, its rows, a total title and the total. The payee's embedded
  // quotes are doubled, as CSV requires, and check numbers are padded to nine digits.
  const std::vector<std::string> expected = {
      "\"Beginning Balance\"",
      "\"1,005.00\"",
      "\"Trans Date\",\"Description\",\"Amount\"",
      "\"03/10/2024\",\"Deposit\",\"150.00\"",
      "\"Total Deposit/Other\"",
      "\"150.00\"",
      "\"Trans Date\",\"Check Num\",\"Payee Name\",\"Check Amt\"",
      "\"03/05/2024\",\"000000501\",\"V00001 - Acme \"\"Office\"\" Supply\",\"-30.00\"",
      "\"Check Total\"",
      "\"-30.00\"",
      "\"Trans Date\",\"Amount\",\"Post Month\",\"Description\",\"Offset\"",
      "\"03/20/2024\",\"25.00\",\"3\",\"Bank fee\",\"6100\"",
      "\"Total Adjust\"",
      "\"25.00\"",
      "\"Ending Balance\"",
      "\"1,150.00\"",
      "\"Trans Date\",\"Check No\",\"Payee Name\",\"Check Amt\"",
      "\"03/28/2024\",\"000000777\",\"Bob Jones\",\"-40.00\"",
      "\"Total Checks In Trans\"",
      "\"-40.00\"",
      "\"Ending Balance\"",
      "\"1,110.00\""};
  EXPECT_EQ(clearedCsvLines(p), expected);

  // A period with no rows keeps the beginning balance as its ending.
  const ClearedPeriod empty = gatherClearedPeriod("1010", "202404");
  EXPECT_TRUE(empty.adjustments.empty());
  EXPECT_EQ(empty.endingCleared(), empty.beginning);
}

TEST_F(AddOnReports, ItemsInTransitFollowTheLedgerAndCheckRulesAndReplaceTheMonth) {
  addBank("1010", "004417829931", "1");
  auto& bank = glo::CHECKRECBANK;
  bank.clear();
  bank.ACCOUNT = "1010";
  ASSERT_TRUE(bank.Access.TryFetch("BYACCOUNTNUMBER").found());
  bank.USEGL = "1";
  bank.USEAP = "1";
  bank.BEGINNINGBALANCE = money("5000.00");
  ASSERT_EQ(bank.Access.TryUpdate(), 0);
  // The static counter gives every ledger row its own `SYSID`, across all calls of the lambda.
  auto ledger = [](const char* source, int d, const char* amount, const char* reconciled = "") {
    auto& l = glo::GL01;
    l.clear();
    static uint32_t id = 0;
    l.SYSID = ++id;
    l.ACCOUNT = "1010";
    l.SOURCE = source;
    l.DATE = day(d);
    l.POSTMONTH = 3;
    l.AMOUNT = money(amount);
    l.DESCRIPTION = std::string(source) + " " + amount;
    l.RECONCILED = reconciled;
    ASSERT_EQ(l.Access.TryInsert(), 0);
  };
  ledger("CR", 31, "100.00");    // listed: on the period end
  ledger("CR", 5, "9.00", "X");  // reconciled
  ledger("CD", 6, "8.00");       // a positive CD: never
  ledger("CD", 7, "-7.00");      // negative CD while payables checks are used: not
  ledger("JE", 8, "-6.00");      // listed
  ledger("GJ", 9, "-5.00");      // not a journal source
  ledger("CR", 10, "0");         // zero: never
  ledger("CR", 32, "1.00");      // after the period end (April 1)
  addPayables(300, day(2), "50.00", "V00001", "C", "");
  addPayables(301, day(3), "60.00", "V00001", "C", "O");  // status O: not outstanding for payables
  addPayables(299, day(4), "70.00", "GONE", "C", "");     // vendor not found: its code
  addPayroll({298, day(4), "80.00", "E001", "O"});        // listed
  addPayroll({297, day(4), "90.00", "NOBODY", ""});       // employee not found: the id

  const OutstandingItems items = gatherOutstandingItems("1010", day(31));
  ASSERT_EQ(items.deposits.size(), 2u);
  // The deposits are the CR of 100.00 and the JE of −6.00, so the total is 100 − 6 = 94.00.
  EXPECT_EQ(items.totalDeposits, money("94.00"));
  std::string checks;
  for (const auto& c : items.checks)
    checks += std::to_string(c.checkNo) + ":" + rt::clip(c.payee) + " ";
  // The checks are 297, 298, 299 and 300 in number order; 301 is left out. A found payroll
  // employee shows a name, and a found vendor shows its code and name.
  EXPECT_EQ(checks, "297:NOBODY 298:Smith, Anna 299:GONE 300:V00001 - Acme Office Supply ");
  // The checks total 50 + 70 + 80 + 90 = 290, so the ending is 5000 + 94 − 290 = 4804.00.
  EXPECT_EQ(items.ending(), money("5000.00") + money("94.00") - money("290.00"));

  ASSERT_TRUE(saveItemsInTransit("1010", "202403", items));
  ASSERT_TRUE(saveItemsInTransit("1010", "202403", items));  // a second run replaces the first
  ASSERT_TRUE(saveItemsInTransit("2020", "202403", {}));
  // Two deposits and four checks make six rows. The repeated save still leaves six, and account
  // 2020 adds none.
  EXPECT_EQ(glo::ZKCHECKRECINTRANSIT.Access.Records(), 6);
  // Purging a period with no saved rows removes nothing; purging 202403 removes all six.
  EXPECT_EQ(purgeItemsInTransit("1010", "202402"), 0u);
  EXPECT_EQ(purgeItemsInTransit("1010", "202403"), 6u);
}

TEST_F(AddOnReports, ReprintTotalsFromTheStoredReconciliation) {
  auto& beg = glo::CHECKRECBEGBAL;
  beg.clear();
  beg.BANKACCOUNT = "1010";
  beg.RECONDATE = day(31);
  beg.BALANCE = money("1000.00");
  ASSERT_EQ(beg.Access.TryInsert(), 0);
  // Rows of kind 'A' are adjustments. A negative amount is stored as a positive decrease, so
  // −10.00 becomes a decrease of 10.00.
  auto row = [](const char* account, int clear, char kind, const char* amount) {
    auto& r = glo::CHECKREC2;
    r.clear();
    r.ACCOUNT = account;
    r.RECONDATE = day(31);
    r.CLEAR = clear;
    if (kind == 'D') {
      r.OTHERDATE = day(3);
      r.OTHERAMOUNT = money(amount);
    } else if (kind == 'C') {
      r.CHKNUM = 10;
      r.CHKDATE = day(2);
      r.CHKPAYEECODE = "V00001";
      r.CHKPAYEENAME = "A very long payee name that goes on";
      r.CHKAMOUNT = money(amount);
    } else {
      r.ADJUSTMENTFLAG = "Y";
      r.OTHERDATE = day(9);
      if (amount[0] == '-')
        r.DECREASE = -money(amount);
      else
        r.INCREASE = money(amount);
    }
    ASSERT_EQ(r.Access.TryInsert(), 0);
  };
  row("1010", 1, 'D', "100.00");
  row("1010", 1, 'D', "50.00");
  row("1010", 1, 'C', "30.00");
  row("1010", 0, 'D', "999.00");  // not cleared: in no section
  ReconHistory h = readReconHistory("1010", day(31));
  // Only cleared rows count: 100 + 50 make the deposits, and the 999.00 row is left out.
  EXPECT_EQ(h.totalDeposits, money("150.00"));
  EXPECT_EQ(h.totalChecks, money("-30.00"));
  EXPECT_TRUE(h.adjustments.empty());
  // The ending is 1000 + 150 − 30 = 1120.00.
  EXPECT_EQ(h.ending(), money("1120.00"));

  row("1010", 0, 'A', "25.00");
  row("1010", 0, 'A', "-10.00");
  row("2020", 0, 'A', "5.00");
  h = readReconHistory("1010", day(31));
  EXPECT_EQ(h.adjustments.size(), 2u);
  // Adjustments count even though their rows are not cleared: 25 − 10 = 15, and account 2020's
  // 5.00 is left out.
  EXPECT_EQ(h.totalAdjustments, money("15.00"));
  // The ending is 1120 + 15 = 1135.00.
  EXPECT_EQ(h.ending(), money("1135.00"));
  // With no stored beginning balance for that date, the beginning is 0.
  EXPECT_EQ(readReconHistory("1010", day(30)).beginning, money("0"));
}

}  // namespace
}  // namespace quindle
