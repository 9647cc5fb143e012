/*
 * Tests the pure transfer rules with gtest: which type and sign make an item a debit or a credit,
 * how planCreditApplication chooses whole debits, whole credits and one split credit, the format
 * of the partial label, the remit-average update with its missing-date and 16-bit cases, and the
 * status-line texts. Table-driven tests put each row under SCOPED_TRACE, so a failing row is named
 * in the output.
 */
#include "zorpel/transfer/transfer_rules.h"

#include <gtest/gtest.h>

namespace zorpel::transfer {
namespace {

// Sets only type, amount and date; position, id, customer and invoice keep their defaults. The
// amount text is parsed and dereferenced, so every literal passed here must parse. The default
// date of 100 serves cases where the order of dates does not matter.
ItemRow item(char type, const char* amount, rt::Date date = 100) {
  ItemRow i;
  i.type = type;
  i.amount = *rt::Decimal::parse(amount);
  i.date = date;
  return i;
}

// Each row checks both predicates. Only type 1 depends on the sign, and zero counts as a debit; a
// credit type with a positive amount, such as type 3 at 2.00, is still a credit.
TEST(TransferRules, ItemRoles) {
  struct Case {
    char type;
    const char* amount;
    bool debit, credit;
  } cases[] = {
      {'1', "10.00", true, false},
      {'1', "0.00", true, false},
      {'1', "-5.00", false, true},
      {'5', "3.00", true, false},
      {'8', "3.00", true, false},
      {'2', "-7.00", false, true},
      {'3', "2.00", false, true},
      {'4', "-1", false, true},
      {'6', "-1", false, true},
      {'9', "-1", false, true},
      // Types no rule names are neither: the credits never consume them.
      {'7', "-1", false, false},
      {'0', "5", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + " " + c.amount);
    EXPECT_EQ(isDebit(item(c.type, c.amount)), c.debit);
    EXPECT_EQ(isCredit(item(c.type, c.amount)), c.credit);
  }
}

TEST(TransferRules, CreditPlanPaysOldestDebitsThatFitAndSplitsTheLastCredit) {
  // Credits 150.00 against debits 100.00, 80.00, 40.00 (oldest first): 100 and 40 are paid,
  // 80 is passed over; the 140.00 used is taken from the credits oldest first.
  std::vector<ItemRow> items = {item('1', "100.00", 1), item('2', "-90.00", 2),
                                item('1', "80.00", 3), item('2', "-60.00", 4),
                                item('1', "40.00", 5)};
  const CreditPlan p = planCreditApplication(items);
  EXPECT_EQ(p.debits, (std::vector<size_t>{0, 4}));
  EXPECT_EQ(p.credits, (std::vector<size_t>{1}));
  // Of the 140.00 used, the 90.00 at index 1 is consumed whole; the remaining 50.00 comes from the
  // 60.00 at index 3, which is split and leaves 10.00 open.
  ASSERT_TRUE(p.split.has_value());
  EXPECT_EQ(*p.split, 3u);
  EXPECT_EQ(p.splitConsumed, *rt::Decimal::parse("50.00"));
}

// Only the counts are checked. In "negative invoice is a credit" the 40 pays the 30 debit and 10
// is left, so the only credit is split rather than moved whole. In "zero debit" a zero debit fits
// any credit left, so both debits move. The type-7 row is not summed, so the credit total there is
// only 10.
TEST(TransferRules, CreditPlanEdges) {
  struct Case {
    const char* name;
    std::vector<ItemRow> items;
    size_t debits, credits;
    bool split;
  } cases[] = {
      {"no credits", {item('1', "10"), item('1', "5")}, 0, 0, false},
      {"every debit larger than the credit", {item('1', "100"), item('2', "-50")}, 0, 0, false},
      {"credit exactly pays the debit", {item('1', "50"), item('2', "-50")}, 1, 1, false},
      {"two credits exactly", {item('2', "-20"), item('1', "50"), item('3', "-30")}, 1, 2, false},
      {"zero debit moves with the credits",
       {item('1', "0"), item('1', "5"), item('2', "-5")},
       2,
       1,
       false},
      {"negative invoice is a credit", {item('1', "-40"), item('8', "30")}, 1, 0, true},
      {"unknown type is left alone",
       {item('7', "-100"), item('1', "10"), item('2', "-10")},
       1,
       1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CreditPlan p = planCreditApplication(c.items);
    EXPECT_EQ(p.debits.size(), c.debits);
    EXPECT_EQ(p.credits.size(), c.credits);
    EXPECT_EQ(p.split.has_value(), c.split);
  }
}

TEST(TransferRules, PartialLabel) {
  EXPECT_EQ(partialLabel(rt::makeDate(3, 5, 2024)), "P3524");
  // The month and day lose leading zeros but the year keeps two digits: 31 December 2009 gives
  // "12", "31" and "09".
  EXPECT_EQ(partialLabel(rt::makeDate(12, 31, 2009)), "P123109");
}

TEST(TransferRules, RemitAverage) {
  RemitDates d;
  d.note(item('1', "100.00", rt::makeDate(3, 1, 2024)));
  d.note(item('2', "-100.00", rt::makeDate(3, 31, 2024)));
  RemitStatistics s = addRemittedInvoice({10, 4}, d);
  // The old average is weighted by the old count: 40 + 30 = 70 over 5 invoices.
  EXPECT_EQ(s.average, 14);  // (10 x 4 + 30) / 5
  EXPECT_EQ(s.count, 5);

  RemitDates alt;  // only a type-8 charge: its date is the charge date
  alt.note(item('8', "5.00", 10));
  alt.note(item('2', "-5.00", 13));
  // With no type-1 charge the type-8 date 10 is used: 13 - 10 = 3 days.
  EXPECT_EQ(addRemittedInvoice({0, 0}, alt).average, 3);

  RemitDates early;  // paid before it was charged: the same day
  early.note(item('1', "5.00", 20));
  early.note(item('2', "-5.00", 13));
  // The gap counts as 0 days, so (4 x 1 + 0) / 2 = 2.
  EXPECT_EQ(addRemittedInvoice({4, 1}, early).average, 2);

  RemitDates noCharge;  // a payment without a charge date says nothing about remitting
  noCharge.note(item('2', "-5.00", 13));
  // Without a charge date the statistics come back unchanged, so the count stays at 1.
  EXPECT_EQ(addRemittedInvoice({4, 1}, noCharge).count, 1);
  RemitDates noPayment;
  noPayment.note(item('1', "5.00", 13));
  EXPECT_EQ(addRemittedInvoice({4, 1}, noPayment).count, 1);

  // At the 16-bit limit the count is not increased further.
  EXPECT_EQ(addRemittedInvoice({65535, 65535}, d).count, 65535);
}

// The number is padded to four characters before the word, and the word becomes plural for counts
// other than 1; the partial line uses a single space. statusText cuts 40 characters down to 32.
TEST(TransferRules, SummaryLines) {
  EXPECT_EQ(invoiceSummaryLine(1), "1   Invoice Transferred");
  EXPECT_EQ(invoiceSummaryLine(12), "12  Invoices Transferred");
  EXPECT_EQ(itemSummaryLine(1), "1   Item Transferred");
  EXPECT_EQ(itemSummaryLine(3), "3   Items Transferred");
  EXPECT_EQ(partialSummaryLine(1), "1 Partial Item Transferred");
  EXPECT_EQ(statusText(std::string(40, 'x')).size(), 32u);
}

}  // namespace
}  // namespace zorpel::transfer
