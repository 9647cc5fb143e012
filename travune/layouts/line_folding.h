#pragma once
// How deduction and earning lines become the 24-row tables the register prints: a check's own
// rows (zero earnings dropped from long lists, everything past the 24th row summed into a
// "24+" row), and a group's or the report's rows sorted, merged and folded the same way.
// Every row reaches the table's totals, whether it is shown on its own or in the "24+" row.
// Pure functions: safe from any thread.

#include <vector>

#include "travune/layouts/check_record.h"

namespace travune {

inline constexpr int kTableRows = 24;
inline constexpr int kDepartmentRows = 12;
inline constexpr const char* kDeductFold = "Deduct 24+";
inline constexpr const char* kEarningFold = "Earning 24+";

// A band's table: at most 24 rows, with the totals of every row that went into it.
struct LineTable {
  std::vector<PayLine> rows;
  rt::Decimal hours;
  rt::Decimal amount;
};

// A check's deductions as printed: its rows in key order; with more than 24, rows 24 and later
// are one "Deduct 24+" row.
LineTable checkDeductions(const std::vector<PayLine>& rows);
// A check's earnings as printed: with 25 or more rows, rows without hours and amount are dropped
// first; then rows 24 and later are one "Earning 24+" row (its rate blank).
LineTable checkEarnings(const std::vector<PayLine>& rows);

// How a group's or the report's lines are sorted; lines merge by id when sorted by id, else by
// title.
enum class LineSort { ById, ByTitle, ByRankTitle };

// Deduction rows sorted and merged into lines; a 25th line and every one after it goes into
// row 24, "Deduct 24+". `mergedLines` receives every merged line before folding.
LineTable foldDeductions(std::vector<PayLine> rows, LineSort sort,
                         std::vector<PayLine>* mergedLines = nullptr);
// Earning rows sorted and merged into lines; once the 24th line is begun every further row goes
// into row 24, "Earning 24+".
LineTable foldEarnings(std::vector<PayLine> rows, LineSort sort);

// The rank of an earning by its type letter: R 1, O 2, D 3, H 4, V 5, S 6, any other 7.
char earningRank(char typeLetter);

// A check's Social Security base: its earnings that are not excluded, less its deductions that
// lower the base.
rt::Decimal socialSecurityBase(const CheckLines& lines);
// Social Security as a percent of the base, to two places; zero (shown blank) when the base is 0.
rt::Decimal socialSecurityPercent(const rt::Decimal& socialSecurity, const rt::Decimal& base);

}  // namespace travune
