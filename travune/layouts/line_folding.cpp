/*
 * Turns pay lines into tables of at most 24 rows. A check's own rows stay in their given order,
 * and the 24th row onward is summed into one row. A group's or the report's rows are first sorted,
 * then neighbouring rows that match (by id, or by clipped title) are merged with their rate
 * cleared, and then folded. Each table's hours and amount totals add up every input row, whether
 * it is shown alone or inside a folded row.
 */
#include "travune/layouts/line_folding.h"

#include <algorithm>

#include "runtime/core/strings.h"

namespace travune {

namespace {

// Sums rows [from, end) into one folded row.
PayLine foldedRow(const std::vector<PayLine>& rows, size_t from, const char* title) {
  // The folded row has id 0 and a default rate, so it never matches a real line by id.
  PayLine folded;
  folded.id = 0;
  folded.title = title;
  for (size_t i = from; i < rows.size(); ++i) {
    folded.hours += rows[i].hours;
    folded.amount += rows[i].amount;
  }
  return folded;
}

LineTable tableOf(const std::vector<PayLine>& rows, const char* foldTitle) {
  LineTable t;
  for (const PayLine& r : rows) {
    t.hours += r.hours;
    t.amount += r.amount;
  }
  // For example, 30 rows keep rows 0 to 22 as they are, and row 23 sums rows 23 to 29, which gives
  // 24 rows in all.
  if (rows.size() <= static_cast<size_t>(kTableRows)) {
    t.rows = rows;
  } else {
    t.rows.assign(rows.begin(), rows.begin() + (kTableRows - 1));
    t.rows.push_back(foldedRow(rows, kTableRows - 1, foldTitle));
  }
  return t;
}

void sortLines(std::vector<PayLine>& rows, LineSort sort) {
  auto title = [](const PayLine& l) { return rt::clip(l.title); };
  switch (sort) {
    case LineSort::ById:
      std::stable_sort(rows.begin(), rows.end(),
                       [](const PayLine& a, const PayLine& b) { return a.id < b.id; });
      break;
    case LineSort::ByTitle:
      std::stable_sort(rows.begin(), rows.end(),
                       [&](const PayLine& a, const PayLine& b) { return title(a) < title(b); });
      break;
    case LineSort::ByRankTitle:
      std::stable_sort(rows.begin(), rows.end(), [&](const PayLine& a, const PayLine& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        return title(a) < title(b);
      });
      break;
  }
}

bool sameLine(const PayLine& a, const PayLine& b, LineSort sort) {
  return sort == LineSort::ById ? a.id == b.id : rt::clip(a.title) == rt::clip(b.title);
}

}  // namespace

LineTable checkDeductions(const std::vector<PayLine>& rows) {
  return tableOf(rows, kDeductFold);
}

LineTable checkEarnings(const std::vector<PayLine>& rows) {
  // Up to 24 rows are kept exactly, zero rows included. Only longer lists drop rows whose hours
  // and amount are both zero, which may bring them back to 24 or fewer before folding.
  if (rows.size() <= static_cast<size_t>(kTableRows)) return tableOf(rows, kEarningFold);
  std::vector<PayLine> kept;
  for (const PayLine& r : rows)
    if (!r.hours.isZero() || !r.amount.isZero()) kept.push_back(r);
  LineTable t = tableOf(kept, kEarningFold);
  return t;
}

LineTable foldDeductions(std::vector<PayLine> rows, LineSort sort,
                         std::vector<PayLine>* mergedLines) {
  sortLines(rows, sort);
  std::vector<PayLine> lines;
  for (const PayLine& r : rows) {
    // Only neighbouring rows are merged, so the sort above is what brings equal lines together.
    if (!lines.empty() && sameLine(lines.back(), r, sort)) {
      lines.back().amount += r.amount;
      lines.back().hours += r.hours;
    } else {
      PayLine line = r;
      // A merged line can combine rows with different rates, so its rate is cleared.
      line.rate = rt::Decimal();
      lines.push_back(line);
    }
  }
  if (mergedLines) mergedLines->insert(mergedLines->end(), lines.begin(), lines.end());
  return tableOf(lines, kDeductFold);
}

LineTable foldEarnings(std::vector<PayLine> rows, LineSort sort) {
  sortLines(rows, sort);
  LineTable t;
  for (const PayLine& r : rows) {
    t.hours += r.hours;
    t.amount += r.amount;
    if (t.rows.size() == static_cast<size_t>(kTableRows)) {
      PayLine& last = t.rows.back();
      last.id = 0;
      last.title = kEarningFold;
      last.hours += r.hours;
      last.amount += r.amount;
    } else if (!t.rows.empty() && sameLine(t.rows.back(), r, sort)) {
      t.rows.back().hours += r.hours;
      t.rows.back().amount += r.amount;
    } else {
      PayLine line = r;
      line.rate = rt::Decimal();
      t.rows.push_back(line);
    }
  }
  return t;
}

// The ranks are digit characters, so ByRankTitle's comparison sorts R first and unknown types
// last.
char earningRank(char typeLetter) {
  switch (typeLetter) {
    case 'R':
      return '1';
    case 'O':
      return '2';
    case 'D':
      return '3';
    case 'H':
      return '4';
    case 'V':
      return '5';
    case 'S':
      return '6';
    default:
      return '7';
  }
}

rt::Decimal socialSecurityBase(const CheckLines& lines) {
  rt::Decimal base;
  for (const PayLine& d : lines.deductions)
    if (d.ssReducing) base -= d.amount;
  for (const PayLine& e : lines.earnings)
    if (!e.ssExcluded) base += e.amount;
  return base;
}

rt::Decimal socialSecurityPercent(const rt::Decimal& socialSecurity, const rt::Decimal& base) {
  // A zero base returns zero instead of dividing by it. Otherwise, for example, 59.52 of Social
  // Security on a 960.00 base gives 6.20.
  if (base.isZero()) return rt::Decimal();
  return (socialSecurity * rt::Decimal(100) / base).rounded(2);
}

}  // namespace travune
