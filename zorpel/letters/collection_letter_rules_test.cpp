/*
 * Unit tests for the pure letter rules, built on one fixed customer whose buckets 100.00, 200.00
 * and 900.50 sum to 1200.50 at class 30. They cover the merge with repeated placeholders, a
 * three-digit class and the 512-character cut. They also cover the overdue amount for each class,
 * the strict minimum boundary, and the address blocks with blank lines squeezed out.
 */
#include "zorpel/letters/collection_letter_rules.h"

#include <gtest/gtest.h>

namespace zorpel::letters {
namespace {

rt::Decimal money(const char* t) {
  // Dereferences the parse result without checking it, so only valid literals may be passed.
  return *rt::Decimal::parse(t);
}

LetterCustomer customer() {
  LetterCustomer c;
  c.contact = "Pat Buyer";
  c.name = "Baker Hardware";
  c.address1 = "1 Customer Way";
  c.address2 = "Suite 4";
  c.city = "Peoria";
  c.state = "IL";
  c.zip = "61602";
  c.totalDue = money("2500.00");
  c.overdue = {money("100.00"), money("200.00"), money("900.50")};
  return c;
}

TEST(CollectionLetterRules, MergeReplacesEveryPlaceholderWithoutAddedBlanks) {
  EXPECT_EQ(
      mergeLetter("Due %1%, %3% days: %2%. Again %1%.", money("2500.00"), money("1200.50"), 30),
      "Due 2,500.00, 30 days: 1,200.50. Again 2,500.00.");
  // A three-digit class needs no padding.
  EXPECT_EQ(mergeLetter("%3%/%3%", 0, 0, 120), "120/120");
  EXPECT_EQ(mergeLetter("%2%", 0, money("-5.00"), 30), "-5.00");
  // A long text is cut at 512 characters after the merge.
  const std::string text = std::string(505, 'x') + "%1%" + "yy";
  const std::string merged = mergeLetter(text, money("2500.00"), 0, 30);
  EXPECT_EQ(merged.size(), kLetterSize);
  EXPECT_EQ(merged.substr(505), "2,500.0");
}

TEST(CollectionLetterRules, OverdueAmountByClass) {
  const std::array<int, 3> periods = {30, 60, 120};
  const LetterCustomer c = customer();
  EXPECT_EQ(overdueAmount(30, periods, c), money("1200.50"));
  // 1100.50 is 200.00 plus 900.50.
  EXPECT_EQ(overdueAmount(60, periods, c), money("1100.50"));  // the first bucket is ignored
  EXPECT_EQ(overdueAmount(120, periods, c), money("900.50"));  // three digits work
  // 90 is none of the periods, so there is no amount.
  EXPECT_FALSE(overdueAmount(90, periods, c).has_value());
}

TEST(CollectionLetterRules, MinimumRuleAtItsBoundary) {
  struct Case {
    const char* overdue;
    bool minimumOn;
    bool letter;
  } cases[] = {{"500.00", true, false},
               {"500.01", true, true},
               {"0.00", false, false},
               {"0.01", false, true},
               {"-3.00", false, false}};
  // Strict at both boundaries: an amount equal to the minimum, or zero with the minimum off, gets
  // no letter.
  for (const Case& c : cases)
    EXPECT_EQ(getsLetter(money(c.overdue), c.minimumOn, money("500.00")), c.letter) << c.overdue;
}

TEST(CollectionLetterRules, AddressBlocksSqueezeBlankLines) {
  LetterCustomer c = customer();
  EXPECT_EQ(customerBlock(c),
            (std::array<std::string, 5>{"Pat Buyer", "Baker Hardware", "1 Customer Way", "Suite 4",
                                        "Peoria, IL   61602"}));
  c.contact = "";
  c.address2 = "";
  // The blank contact and second address line move to the end, leaving two blank lines at the
  // bottom.
  EXPECT_EQ(customerBlock(c), (std::array<std::string, 5>{"Baker Hardware", "1 Customer Way",
                                                          "Peoria, IL   61602", "", ""}));
  EXPECT_EQ(salutation(c), "Dear Baker Hardware:");
  EXPECT_EQ(salutation(customer()), "Dear Pat Buyer:");
  LetterCompany co;
  co.name = "Acme";
  // The trailing spaces on the city are clipped before the comma.
  co.city = "Springfield  ";
  co.state = "IL";
  co.zip = "62701";
  EXPECT_EQ(companyBlock(co)[3], "Springfield, IL   62701");
}

}  // namespace
}  // namespace zorpel::letters
