#pragma once
// Aging of receivable amounts into the four statement buckets, credit application, the bucket
// headings and the rule that decides which aged customers get a statement.
// Thread-safety: pure functions and value types, safe from any thread.

#include <array>
#include <string>
#include <string_view>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace zorpel {

// The four past-due buckets, index 0 = bucket 1 (newest past due) .. 3 = bucket 4 (oldest).
using AgingBuckets = std::array<rt::Decimal, 4>;

// The upper bounds in days of "current" and buckets 1 to 3; anything older is bucket 4.
struct AgingScheme {
  std::array<int, 4> periods{30, 60, 90, 120};
};

// The forms whose aging follows the user's periods; any other letter ages by 30/60/90/120.
inline constexpr std::string_view kFormsWithOwnPeriods = "BCD";

// Form letter 'B', 'C' or 'D' (or any letter in `formsWithPeriods`) takes the user's periods;
// every other letter takes the fixed 30, 60, 90 and 120 days.
AgingScheme agingSchemeFor(char formLetter, const std::array<int, 4>& userPeriods,
                           std::string_view formsWithPeriods = kFormsWithOwnPeriods);

// Bucket number 0 (current) to 4 for an amount dated `date` on a statement dated
// `statementDate`. Date 0 (no date) counts as the oldest.
int agingBucket(rt::Date date, rt::Date statementDate, const AgingScheme& scheme);

// Adds `amount` to the bucket of `date`; current amounts are not bucketed.
void ageAmount(AgingBuckets& buckets, const rt::Decimal& amount, rt::Date date,
               rt::Date statementDate, const AgingScheme& scheme);

// Applies a credit pool (unapplied credits or non-aged payments) to the buckets, oldest first.
// Negative buckets join the pool first; a positive pool lands in bucket 1; credit beyond all
// buckets is not shown (bucket 1 never ends negative).
void applyCredits(AgingBuckets& buckets, rt::Decimal pool);

// Headings of the four bucket columns for a form letter.
struct AgingHeadings {
  std::array<std::string, 4> text;
  bool formValid = true;  // false: unknown letter, form A's headings used
};
// 'A': "30 Days" .. "120 Days"; a letter in `formsWithPeriods`: "Over <period> Days".
AgingHeadings agingHeadingsFor(char formLetter, const std::array<int, 4>& userPeriods,
                               std::string_view formsWithPeriods = kFormsWithOwnPeriods);

// Which aged customers get a statement: every one, or those with an amount in bucket n or older.
struct IncludeRule {
  int fromBucket = 0;  // 0 = all, 1..4 = any of buckets n..4 greater than 0
};
// "All" -> all; "Aging Period n" and "30/60/90/120 Days" -> from bucket 1..4. Any other text
// (an entry kept from another form) prints every customer rather than dropping statements.
IncludeRule parseIncludeRule(std::string_view apqType);
bool includesCustomer(const IncludeRule& rule, const AgingBuckets& buckets);

}  // namespace zorpel
