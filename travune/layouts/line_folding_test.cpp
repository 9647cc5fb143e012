#include "travune/layouts/line_folding.h"

#include <gtest/gtest.h>

namespace travune {
namespace {

rt::Decimal dec(const char* text) {
  return *rt::Decimal::parse(text);
}

PayLine line(int id, std::string title, const char* amount, const char* hours = "0",
             char rank = '7') {
  PayLine l;
  l.id = id;
  l.title = std::move(title);
  l.amount = dec(amount);
  l.hours = dec(hours);
  l.rank = rank;
  return l;
}

// n rows titled T01..Tnn, each of amount 1.00 and hours 0.50 (or zero when listed in `zero`).
std::vector<PayLine> rows(int n, std::vector<int> zero = {}) {
  std::vector<PayLine> r;
  for (int i = 1; i <= n; ++i) {
    const bool z = std::find(zero.begin(), zero.end(), i) != zero.end();
    char title[16];  // room for any int: an optimised build checks that nothing is cut
    std::snprintf(title, sizeof title, "T%02d", i);
    r.push_back(line(i, title, z ? "0" : "1.00", z ? "0" : "0.50"));
  }
  return r;
}

std::vector<std::string> titles(const LineTable& t) {
  std::vector<std::string> out;
  for (const PayLine& l : t.rows) out.push_back(l.title);
  return out;
}

TEST(CheckTables, LongListsFoldIntoTheLastRowAndEveryRowCounts) {
  struct Case {
    const char* name;
    LineTable table;
    size_t shown;
    std::string lastTitle;
    const char* lastAmount;
    const char* total;
  };
  const Case cases[] = {
      // Eight rows without hours or amount are dropped from a list of 30; 22 remain in order.
      {"30 earnings, 8 empty", checkEarnings(rows(30, {2, 5, 7, 11, 13, 17, 19, 23})), 22, "T30",
       "1.00", "22.00"},
      {"30 earnings, none empty", checkEarnings(rows(30)), 24, kEarningFold, "7.00", "30.00"},
      // Short lists keep their empty rows (no compaction below 25 rows).
      {"10 earnings, 1 empty", checkEarnings(rows(10, {3})), 10, "T10", "1.00", "9.00"},
      {"24 deductions", checkDeductions(rows(24)), 24, "T24", "1.00", "24.00"},
      {"26 deductions", checkDeductions(rows(26)), 24, kDeductFold, "3.00", "26.00"},
      {"60 earnings", checkEarnings(rows(60)), 24, kEarningFold, "37.00", "60.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.table.rows.size(), c.shown);
    EXPECT_EQ(c.table.rows.back().title, c.lastTitle);
    EXPECT_EQ(c.table.rows.back().amount, dec(c.lastAmount));
    EXPECT_EQ(c.table.amount, dec(c.total));
  }
  const LineTable compacted = checkEarnings(rows(30, {2}));
  EXPECT_EQ(compacted.rows[1].title, "T03");
  EXPECT_EQ(compacted.rows[23].rate, rt::Decimal());  // the folded row has no rate
}

TEST(GroupTables, DeductionsMergeThenFoldFromThe25thLine) {
  // 26 different titles: lines 1 to 23, then "Deduct 24+" with lines 24 to 26.
  std::vector<PayLine> merged;
  const LineTable t = foldDeductions(rows(26), LineSort::ByTitle, &merged);
  ASSERT_EQ(t.rows.size(), 24u);
  EXPECT_EQ(t.rows[22].title, "T23");
  EXPECT_EQ(t.rows[23].title, kDeductFold);
  EXPECT_EQ(t.rows[23].id, 0);
  EXPECT_EQ(t.rows[23].amount, dec("3.00"));
  EXPECT_EQ(t.amount, dec("26.00"));
  ASSERT_EQ(merged.size(), 26u);  // lines 24 to 26 reach the report under their own titles
  EXPECT_EQ(merged[25].title, "T26");

  // Exactly 24 lines: the 24th keeps its title even when several rows form it.
  std::vector<PayLine> r = rows(24);
  r.push_back(line(24, "T24", "2.00"));
  const LineTable exact = foldDeductions(r, LineSort::ByTitle);
  EXPECT_EQ(exact.rows[23].title, "T24");
  EXPECT_EQ(exact.rows[23].amount, dec("3.00"));
}

TEST(GroupTables, ByIdMergesTitlesUnderTheFirstByTitleKeepsThemApart) {
  const std::vector<PayLine> r = {line(5, "UNION", "10.00"), line(3, "401K", "20.00"),
                                  line(5, "UNION DUES", "1.00")};
  const LineTable byId = foldDeductions(r, LineSort::ById);
  EXPECT_EQ(titles(byId), (std::vector<std::string>{"401K", "UNION"}));
  EXPECT_EQ(byId.rows[1].amount, dec("11.00"));
  const LineTable byTitle = foldDeductions(r, LineSort::ByTitle);
  EXPECT_EQ(titles(byTitle), (std::vector<std::string>{"401K", "UNION", "UNION DUES"}));
  // Same title, different ids: two lines by id, one by title.
  const std::vector<PayLine> same = {line(1, "MEDICAL", "5.00"), line(2, "MEDICAL", "6.00")};
  EXPECT_EQ(foldDeductions(same, LineSort::ById).rows.size(), 2u);
  EXPECT_EQ(foldDeductions(same, LineSort::ByTitle).rows.size(), 1u);
}

TEST(GroupTables, EarningsFoldOnceThe24thLineIsBegun) {
  struct Case {
    const char* name;
    int titlesCount;
    bool twentyFourthTwice;
    bool folds;
  };
  const Case cases[] = {
      {"23 titles", 23, true, false},
      {"24 titles, the 24th once", 24, false, false},
      {"24 titles, the 24th on two checks", 24, true, true},
      {"25 titles", 25, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PayLine> r = rows(c.titlesCount);
    if (c.twentyFourthTwice) r.push_back(r[std::min(c.titlesCount, 24) - 1]);
    const LineTable t = foldEarnings(r, LineSort::ByTitle);
    EXPECT_EQ(t.rows.back().title == kEarningFold, c.folds);
    EXPECT_EQ(t.amount, rt::Decimal(static_cast<int>(r.size())));
    EXPECT_EQ(t.hours, rt::Decimal(static_cast<int>(r.size())) / rt::Decimal(2));
  }
  // Rank first, then title.
  const std::vector<PayLine> ranked = {line(1, "BONUS", "1", "0", '6'),
                                       line(2, "REGULAR", "1", "0", '1'),
                                       line(3, "OVERTIME", "1", "0", '2')};
  EXPECT_EQ(titles(foldEarnings(ranked, LineSort::ByRankTitle)),
            (std::vector<std::string>{"REGULAR", "OVERTIME", "BONUS"}));
}

TEST(SocialSecurity, BaseAndPercent) {
  CheckLines lines;
  lines.earnings = {line(1, "REGULAR", "1000.00"), line(2, "REIMBURSE", "50.00")};
  lines.earnings[1].ssExcluded = true;
  lines.deductions = {line(1, "MEDICAL", "100.00"), line(2, "401K", "40.00")};
  lines.deductions[0].ssReducing = true;
  const rt::Decimal base = socialSecurityBase(lines);
  EXPECT_EQ(base, dec("900.00"));
  EXPECT_EQ(socialSecurityPercent(dec("55.80"), base), dec("6.20"));
  EXPECT_EQ(socialSecurityPercent(dec("55.80"), rt::Decimal()), rt::Decimal());  // shown blank
  // A reducing deduction larger than the earnings makes the base and the percent negative.
  EXPECT_EQ(socialSecurityPercent(dec("6.20"), dec("-100.00")), dec("-6.20"));
  EXPECT_EQ(earningRank('R'), '1');
  EXPECT_EQ(earningRank('S'), '6');
  EXPECT_EQ(earningRank('x'), '7');
}

}  // namespace
}  // namespace travune
