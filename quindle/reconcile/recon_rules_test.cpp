/*
 * Tests the reconciliation rules as plain functions called with literal values. They cover which
 * general-ledger details are loaded or counted by amount sign, source, reconciled mark, date,
 * month and source flags. They also cover which check statuses payables and payroll count or load,
 * the type texts, the balance arithmetic and the adjustment batch name.
 */
#include "quindle/reconcile/recon_rules.h"

#include <gtest/gtest.h>

namespace quindle {
namespace {

// Dereferences the parse result unchecked, so only well-formed amount texts may be passed.
rt::Decimal money(const char* text) {
  return *rt::Decimal::parse(text);
}

TEST(ReconRules, LedgerDetailsLoadedBySourceSignAndFlags) {
  const SourceFlags glOnly{true, true};    // USEGL "1", USEAP 0
  const SourceFlags glAndAp{true, false};  // USEGL "1", USEAP "1"
  struct Case {
    const char* amount;
    const char* source;
    SourceFlags flags;
    bool loaded;
    const char* why;
  };
  // Each row varies only amount, source and flags; every call keeps a blank reconciled mark, date
  // 100 before period end 200, month 1 and a current year.
  const Case cases[] = {
      {"0.00", "JE", glOnly, false, "amount 0 is never a candidate"},
      {"0.00", "CR", glOnly, false, "amount 0 is never a candidate"},
      {"25.00", "CR", glOnly, true, "a deposit"},
      {"25.00", "GJ", glOnly, true, "any positive source but CD and PY"},
      {"25.00", "CD", glOnly, false, "a positive CD detail is never loaded"},
      {"25.00", "PY", glOnly, false, "PY is never loaded"},
      {"-25.00", "PY", glOnly, false, "PY is never loaded"},
      {"-25.00", "JE", glAndAp, true, "negative journal entries are"},
      {"-25.00", "J9", glAndAp, true, "J1..J9 as JE"},
      {"-25.00", "CR", glAndAp, true, "negative receipts are"},
      {"-25.00", "GJ", glOnly, false, "other negative sources are not"},
      {"-25.00", "CD", glOnly, true, "negative CD when the account does not draw from payables"},
      {"-25.00", "CD", glAndAp, false, "payables brings its own checks"},
      {"-25.00", "CD", SourceFlags{false, true}, false, "only when the account uses the ledger"},
  };
  // The message carries amount, source and reason so a failing row can be told apart.
  for (const Case& c : cases)
    EXPECT_EQ(ledgerLoaded(money(c.amount), c.source, "", 100, 1, false, 200, c.flags), c.loaded)
        << c.amount << " " << c.source << ": " << c.why;
}

TEST(ReconRules, LedgerSkipsReconciledLaterAndPreviousYearClosingMonths) {
  const SourceFlags f{true, true};
  // A detail marked "X" is already reconciled and is skipped even though it is otherwise a plain
  // deposit.
  EXPECT_FALSE(ledgerLoaded(money("5"), "CR", "X", 100, 1, false, 200, f));
  EXPECT_TRUE(ledgerLoaded(money("5"), "CR", "", 200, 1, false, 200, f));   // on the period end
  EXPECT_FALSE(ledgerLoaded(money("5"), "CR", "", 201, 1, false, 200, f));  // after it
  // Month 12 of a previous year is loaded, month 13 of a previous year is not, and month 13 of the
  // current year is.
  EXPECT_TRUE(ledgerLoaded(money("5"), "CR", "", 100, 12, true, 200, f));
  EXPECT_FALSE(ledgerLoaded(money("5"), "CR", "", 100, 13, true, 200, f));
  EXPECT_TRUE(ledgerLoaded(money("5"), "CR", "", 100, 13, false, 200, f));  // current year: kept
}

TEST(ReconRules, LedgerCountIsWiderThanTheLoad) {
  const SourceFlags f{true, true};
  // The count takes zero and negative details of any source but CD and PY, whatever the flag.
  EXPECT_TRUE(ledgerCounted(money("0"), "GJ", "", f));
  EXPECT_TRUE(ledgerCounted(money("-3"), "GJ", "X", f));
  EXPECT_FALSE(ledgerCounted(money("0"), "CD", "", f));
  EXPECT_FALSE(ledgerCounted(money("-3"), "PY", "", f));
  // Negative CD is counted only while it is unmarked and the flags are {true, true}; positive CD,
  // even marked "X", is counted, while zero CD is not.
  EXPECT_TRUE(ledgerCounted(money("-3"), "CD", "", f));
  EXPECT_FALSE(ledgerCounted(money("-3"), "CD", "X", f));
  EXPECT_FALSE(ledgerCounted(money("-3"), "CD", "", SourceFlags{true, false}));
  EXPECT_TRUE(ledgerCounted(money("3"), "CD", "X", f));
}

TEST(ReconRules, CheckStatusesCountedAndLoaded) {
  struct Case {
    const char* status;
    bool apCounted, apLoaded, payCounted, payLoaded;
  };
  // Blank status passes all four rules; "O" fails only the payables count; "C" and "V" fail all;
  // "H" and "X" pass only the payroll load.
  const Case cases[] = {
      {"", true, true, true, true},      {"O", false, true, true, true},
      {"C", false, false, false, false}, {"V", false, false, false, false},
      {"H", false, false, false, true},  {"X", false, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(payablesCounted(c.status), c.apCounted) << c.status;
    EXPECT_EQ(payablesLoaded(c.status, 10, 10), c.apLoaded) << c.status;
    EXPECT_EQ(payrollCounted(c.status), c.payCounted) << c.status;
    EXPECT_EQ(payrollLoaded(c.status, 10, 10), c.payLoaded) << c.status;
  }
  // Date 11 lies after period end 10, so neither load takes the check.
  EXPECT_FALSE(payablesLoaded("", 11, 10));
  EXPECT_FALSE(payrollLoaded("", 11, 10));
}

TEST(ReconRules, TypeTextsAndFlagNumbers) {
  const char* letters[][2] = {{"N", "Comp-Non"}, {"D", "Hand-Non"}, {"C", "Comp"}, {"M", "Hand"},
                              {"P", "DirPay"},   {"A", "ACH"},      {"Z", ""}};
  // An unknown letter such as "Z" gives an empty text.
  for (auto& l : letters) EXPECT_EQ(payablesTypeText(l[0]), l[1]) << l[0];
  EXPECT_EQ(payrollTypeText("Y", "Y"), "DirDep");
  EXPECT_EQ(payrollTypeText("N", "Y"), "Manual");
  EXPECT_EQ(payrollTypeText("N", "N"), "Comp");
  // Only "1" yields 1; the empty text and "Y" both yield 0.
  EXPECT_EQ(flagNumber(""), 0);
  EXPECT_EQ(flagNumber("0"), 0);
  EXPECT_EQ(flagNumber("1"), 1);
  EXPECT_EQ(flagNumber("Y"), 0);
}

TEST(ReconRules, BalanceStep) {
  BalanceInputs in;
  in.beginningBalance = money("1000.00");
  in.clearedCheckBal = money("100.00");
  in.clearedTransBal = money("250.00");
  in.endingBal = money("1150.00");
  in.loadedNetTotal = money("400.00");  // deposits 600.00, checks 200.00 in the work file
  // Cleared amount 150.00 is transactions 250.00 less checks 100.00; cleared balance 1150.00 is
  // beginning plus that; in transit is (600.00-250.00) less (200.00-100.00); adjusted balance is
  // ending 1150.00 plus 250.00.
  ReconBalances b = computeBalances(in);
  EXPECT_EQ(b.clearedAmt, money("150.00"));
  EXPECT_EQ(b.clearedBal, money("1150.00"));
  EXPECT_EQ(b.difference, money("0"));
  EXPECT_EQ(b.itemsInTransit, money("250.00"));  // 350.00 deposits - 100.00 checks not cleared
  EXPECT_EQ(b.adjBalance, money("1400.00"));

  in.increaseAdj = money("12.50");
  in.decreaseAdj = money("4.00");
  // Net adjustment 8.50 (12.50 up less 4.00 down) raises the cleared amount to 158.50, leaving
  // 8.50 between the cleared balance and the unchanged ending balance.
  b = computeBalances(in);
  EXPECT_EQ(b.totalAdjust, money("8.50"));
  EXPECT_EQ(b.clearedAmt, money("158.50"));
  EXPECT_EQ(b.difference, money("8.50"));
}

TEST(ReconRules, AdjustmentBatchCarriesMonthAndDayOfThePeriodEnd) {
  // The batch is "AP" plus the two-digit month and day of the period end; the year is dropped.
  EXPECT_EQ(adjustmentBatch(rt::makeDate(3, 5, 2024)), "AP0305");
  EXPECT_EQ(adjustmentBatch(rt::makeDate(12, 31, 2024)), "AP1231");
}

}  // namespace
}  // namespace quindle
