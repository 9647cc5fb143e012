/*
 * Ages amounts by the number of days between the item date and the statement date, measured
 * against four bounds; the user's periods are used only for form letters in the given set. The
 * credit pass folds negative buckets into the pool, then uses up positive buckets from the oldest
 * down. The headings and the include rule come from the same form letters and bucket numbers.
 */
#include "zorpel/statements/engine/statement_aging.h"

#include "runtime/core/strings.h"

namespace zorpel {

namespace {

// True when the form letter ages by the user's periods (and heads its columns with them).
bool takesOwnPeriods(char formLetter, std::string_view formsWithPeriods) {
  // A blank or NUL letter never takes the user's periods, even when the set contains it.
  return formLetter != ' ' && formLetter != '\0' &&
         formsWithPeriods.find(formLetter) != std::string_view::npos;
}

}  // namespace

AgingScheme agingSchemeFor(char formLetter, const std::array<int, 4>& userPeriods,
                           std::string_view formsWithPeriods) {
  AgingScheme scheme;
  if (takesOwnPeriods(formLetter, formsWithPeriods)) scheme.periods = userPeriods;
  return scheme;
}

int agingBucket(rt::Date date, rt::Date statementDate, const AgingScheme& scheme) {
  const int64_t days = int64_t{statementDate} - int64_t{date};
  int bucket = 0;
  while (bucket < 4 && days > scheme.periods[bucket]) ++bucket;
  return bucket;
}

void ageAmount(AgingBuckets& buckets, const rt::Decimal& amount, rt::Date date,
               rt::Date statementDate, const AgingScheme& scheme) {
  const int bucket = agingBucket(date, statementDate, scheme);
  if (bucket > 0) buckets[bucket - 1] += amount;
}

void applyCredits(AgingBuckets& buckets, rt::Decimal pool) {
  for (int i = 3; i >= 0; --i) {
    if (buckets[i] < 0) {
      pool += buckets[i];
      buckets[i] = 0;
    }
  }
  // A pool still positive after folding in the negatives is a net debit and lands in bucket 1
  // without touching the other buckets.
  if (pool > 0) {
    buckets[0] += pool;
    return;
  }
  // Example: buckets 50, 20, 0, 40 with a pool of -70. Bucket 4 absorbs 40, leaving -30. Bucket 3
  // is skipped. Bucket 2 absorbs 20, leaving -10. Bucket 1 becomes 40.
  for (int i = 3; i >= 0; --i) {
    if (!(buckets[i] > 0)) continue;
    const rt::Decimal result = buckets[i] + pool;
    if (result > 0) {
      buckets[i] = result;
      pool = 0;
      break;
    }
    pool = result;
    buckets[i] = 0;
  }
  buckets[0] += pool;
  if (buckets[0] < 0) buckets[0] = 0;
}

AgingHeadings agingHeadingsFor(char formLetter, const std::array<int, 4>& userPeriods,
                               std::string_view formsWithPeriods) {
  AgingHeadings headings{{"30 Days", "60 Days", "90 Days", "120 Days"}, true};
  if (formLetter == 'A') return headings;
  if (takesOwnPeriods(formLetter, formsWithPeriods)) {
    for (int i = 0; i < 4; ++i)
      headings.text[i] = "Over " + std::to_string(userPeriods[i]) + " Days";
    return headings;
  }
  headings.formValid = false;
  return headings;
}

IncludeRule parseIncludeRule(std::string_view apqType) {
  const std::string text = rt::clip(rt::leftJustify(apqType));
  static const char* const kDays[4] = {"30 Days", "60 Days", "90 Days", "120 Days"};
  for (int n = 1; n <= 4; ++n) {
    // The text is left-justified and clipped first, so trailing spaces, as in "Aging Period 3  ",
    // still match.
    if (text == "Aging Period " + std::to_string(n) || text == kDays[n - 1]) return IncludeRule{n};
  }
  return IncludeRule{0};
}

bool includesCustomer(const IncludeRule& rule, const AgingBuckets& buckets) {
  if (rule.fromBucket <= 0) return true;
  for (int i = rule.fromBucket - 1; i < 4; ++i)
    if (buckets[i] > 0) return true;
  return false;
}

}  // namespace zorpel
