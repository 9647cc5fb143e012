// Rows summed as they come fold into the very tables their full list folds into.
#include "travune/layouts/line_sums.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace travune {
namespace {

std::string describe(const LineTable& t) {
  std::string out = "hours " + t.hours.toString() + " amount " + t.amount.toString() + "\n";
  for (const PayLine& l : t.rows)
    out += std::to_string(l.id) + " " + l.rank + " [" + l.title + "] " + l.hours.toString() + " " +
           l.rate.toString() + " " + l.amount.toString() + "\n";
  return out;
}

// Rows of a long run: ids and titles repeating (a title with trailing blanks, one title under two
// ranks and two ids), with more distinct lines than a table holds.
std::vector<PayLine> runRows(int distinct, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pick(1, distinct), cents(1, 99999);
  std::vector<PayLine> rows;
  for (int i = 0; i < count; ++i) {
    const int n = pick(random);
    PayLine r;
    r.id = n % 7 == 0 ? n - 1 : n;  // some ids shared by two titles
    r.title = "LINE " + std::to_string(n % 30) + (n % 4 == 0 ? "  " : "");
    r.rank = static_cast<char>('1' + n % 3);
    r.hours = rt::Decimal(cents(random) % 4000).rounded(0);
    r.rate = rt::Decimal(i);
    r.amount = *rt::Decimal::parse(std::to_string(cents(random)) + ".25");
    rows.push_back(r);
  }
  return rows;
}

TEST(LineSums, FoldLikeEveryRowAdded) {
  for (const LineSort sort : {LineSort::ById, LineSort::ByTitle, LineSort::ByRankTitle})
    for (const int distinct : {3, 24, 25, 60})
      for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(sort)) + " " + std::to_string(distinct) + " " +
                     std::to_string(seed));
        const std::vector<PayLine> rows = runRows(distinct, 500, seed);
        LineSums sums(sort);
        sums.add(rows);
        EXPECT_EQ(describe(foldEarnings(sums.rows(), sort)), describe(foldEarnings(rows, sort)));
        std::vector<PayLine> mergedFromSums, mergedFromRows;
        EXPECT_EQ(describe(foldDeductions(sums.rows(), sort, &mergedFromSums)),
                  describe(foldDeductions(rows, sort, &mergedFromRows)));
        EXPECT_EQ(describe({mergedFromSums, {}, {}}), describe({mergedFromRows, {}, {}}));
      }
}

TEST(LineSums, TheTwentyFourthLineOfSeveralRowsStillBecomesTheFoldRow) {
  std::vector<PayLine> rows;
  for (int i = 1; i <= 24; ++i) {
    PayLine r;
    r.id = i;
    r.title = "E" + std::to_string(100 + i);
    r.amount = rt::Decimal(i);
    rows.push_back(r);
  }
  rows.push_back(rows.back());  // the 24th line has two rows
  LineSums sums(LineSort::ById);
  sums.add(rows);
  const LineTable t = foldEarnings(sums.rows(), LineSort::ById);
  ASSERT_EQ(t.rows.size(), 24u);
  EXPECT_EQ(t.rows.back().title, kEarningFold);
  EXPECT_EQ(t.rows.back().amount, rt::Decimal(48));
  EXPECT_EQ(describe(t), describe(foldEarnings(rows, LineSort::ById)));
}

}  // namespace
}  // namespace travune
