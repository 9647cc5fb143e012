/*
 * Table-driven tests of the aging functions. Each case builds a scheme or buckets from literals,
 * runs one function and checks the result. The case's label, or its form and age, is streamed into
 * the failure message.
 */
#include "zorpel/statements/engine/statement_aging.h"

#include <gtest/gtest.h>

namespace zorpel {
namespace {

// Dereferences the parse result directly, so every literal in the tables is expected to parse.
rt::Decimal money(const char* text) {
  return *rt::Decimal::parse(text);
}

// Places an item a given number of days before statement date 50000 and checks its bucket. Pairs
// such as 30/31 and 120/121 probe both sides of a bound; an age equal to a bound stays in the
// lower bucket.
TEST(StatementAging, BucketBoundariesFollowTheFormLetter) {
  struct Case {
    char form;
    std::array<int, 4> periods;
    int daysOld;
    int bucket;
  };
  const Case cases[] = {
      {'D', {30, 60, 90, 120}, 0, 0},
      {'D', {30, 60, 90, 120}, 30, 0},
      {'D', {30, 60, 90, 120}, 31, 1},
      {'D', {30, 60, 90, 120}, 60, 1},
      {'D', {30, 60, 90, 120}, 61, 2},
      {'D', {30, 60, 90, 120}, 91, 3},
      {'D', {30, 60, 90, 120}, 120, 3},
      {'D', {30, 60, 90, 120}, 121, 4},
      {'B', {15, 45, 75, 105}, 15, 0},
      {'B', {15, 45, 75, 105}, 16, 1},
      {'B', {15, 45, 75, 105}, 46, 2},
      {'C', {15, 45, 75, 105}, 106, 4},
      // Form A and any unknown letter age by 30/60/90/120 whatever the user's periods.
      {'A', {15, 45, 75, 105}, 30, 0},
      {'A', {15, 45, 75, 105}, 31, 1},
      {'A', {15, 45, 75, 105}, 121, 4},
      {'X', {15, 45, 75, 105}, 30, 0},
      {'X', {15, 45, 75, 105}, 61, 2},
  };
  const rt::Date statementDate = 50000;
  for (const Case& c : cases) {
    // agingSchemeFor uses the default letter set "BCD" here, so A and X ignore the user's periods
    // given in the case.
    const AgingScheme scheme = agingSchemeFor(c.form, c.periods);
    EXPECT_EQ(agingBucket(statementDate - c.daysOld, statementDate, scheme), c.bucket)
        << c.form << " " << c.daysOld;
  }
  // No date at all is the oldest.
  EXPECT_EQ(agingBucket(0, statementDate, agingSchemeFor('D', {30, 60, 90, 120})), 4);
  // Form B's own run knows only A, B and C: a company on D ages by the fixed periods there.
  EXPECT_EQ(
      agingBucket(statementDate - 20, statementDate, agingSchemeFor('D', {15, 45, 75, 105}, "BC")),
      0);
}

// Each case lists buckets 1 to 4, a pool and the expected buckets. Cases at exactly the bucket
// total, a cent over it and a cent under it check the clamp and the leftover. For -99.99 against
// 10/20/30/40, buckets 4 down to 2 are emptied, leaving -9.99, and bucket 1 keeps 0.01. A bucket
// of -5 with a pool of 20 nets 15 into bucket 1.
TEST(StatementAging, CreditsApplyOldestFirstAndNeverShowBeyondTheBuckets) {
  struct Case {
    const char* what;
    std::array<const char*, 4> before;
    const char* pool;
    std::array<const char*, 4> after;
  };
  const Case cases[] = {
      {"positive pool lands in bucket 1",
       {"0", "10", "0", "0"},
       "25.00",
       {"25.00", "10", "0", "0"}},
      {"partly used by the oldest", {"10", "0", "100", "0"}, "-30", {"10", "0", "70", "0"}},
      {"walks from oldest to newer", {"50", "20", "0", "40"}, "-70", {"40", "0", "0", "0"}},
      {"credit larger than all buckets", {"10", "20", "30", "40"}, "-500", {"0", "0", "0", "0"}},
      {"negative bucket joins the pool", {"100", "0", "-30", "0"}, "0", {"70", "0", "0", "0"}},
      {"negative buckets make a positive pool smaller",
       {"0", "0", "0", "-5"},
       "20",
       {"15", "0", "0", "0"}},
      {"exactly used up", {"0", "0", "30", "0"}, "-30", {"0", "0", "0", "0"}},
      {"exactly the oldest bucket", {"10", "0", "0", "40"}, "-40", {"10", "0", "0", "0"}},
      {"exactly all buckets", {"10", "20", "30", "40"}, "-100", {"0", "0", "0", "0"}},
      {"a cent more than all buckets", {"10", "20", "30", "40"}, "-100.01", {"0", "0", "0", "0"}},
      {"a cent less than all buckets", {"10", "20", "30", "40"}, "-99.99", {"0.01", "0", "0", "0"}},
      {"zero pool changes nothing", {"10", "20", "30", "40"}, "0", {"10", "20", "30", "40"}},
  };
  for (const Case& c : cases) {
    AgingBuckets buckets;
    for (int i = 0; i < 4; ++i) buckets[i] = money(c.before[i]);
    applyCredits(buckets, money(c.pool));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(buckets[i], money(c.after[i])) << c.what << " bucket " << i + 1;
  }
}

// Form A keeps the fixed headings, while B, C and D show the user's periods. An unknown or blank
// letter is flagged invalid but still carries form A's first heading.
TEST(StatementAging, HeadingsPerFormLetter) {
  const std::array<int, 4> periods{15, 45, 75, 105};
  const AgingHeadings a = agingHeadingsFor('A', periods);
  EXPECT_TRUE(a.formValid);
  EXPECT_EQ(a.text, (std::array<std::string, 4>{"30 Days", "60 Days", "90 Days", "120 Days"}));
  for (char form : {'B', 'C', 'D'}) {
    const AgingHeadings h = agingHeadingsFor(form, periods);
    EXPECT_TRUE(h.formValid);
    EXPECT_EQ(h.text, (std::array<std::string, 4>{"Over 15 Days", "Over 45 Days", "Over 75 Days",
                                                  "Over 105 Days"}));
  }
  for (char form : {'X', ' '}) {
    const AgingHeadings bad = agingHeadingsFor(form, periods);
    EXPECT_FALSE(bad.formValid);
    EXPECT_EQ(bad.text[0], "30 Days");
  }
}

// A bucket counts only when it is greater than zero, so a negative bucket 4 under "120 Days"
// excludes the customer. "Aging Period 7" and an empty text fall back to every customer.
TEST(StatementAging, IncludeRuleByAgingPeriodText) {
  struct Case {
    const char* type;
    std::array<const char*, 4> buckets;
    bool included;
  };
  const Case cases[] = {
      {"All", {"0", "0", "0", "0"}, true},
      {"Aging Period 2", {"50", "0", "0", "0"}, false},
      {"Aging Period 2", {"50", "0", "0", "0.01"}, true},
      {"Aging Period 1", {"0.01", "0", "0", "0"}, true},
      {"Aging Period 4", {"9", "9", "9", "0"}, false},
      {"Aging Period 3  ", {"0", "0", "1", "0"}, true},
      {"90 Days", {"0", "5", "0", "0"}, false},
      {"30 Days", {"5", "0", "0", "0"}, true},
      {"120 Days", {"0", "0", "0", "-3"}, false},
      // A text no form offers prints the customer rather than losing its statement.
      {"Aging Period 7", {"0", "0", "0", "0"}, true},
      {"", {"0", "0", "0", "0"}, true},
  };
  for (const Case& c : cases) {
    AgingBuckets buckets;
    for (int i = 0; i < 4; ++i) buckets[i] = money(c.buckets[i]);
    EXPECT_EQ(includesCustomer(parseIncludeRule(c.type), buckets), c.included) << c.type;
  }
}

}  // namespace
}  // namespace zorpel
