/*
 * Merges added rows into one entry per sort key, summing hours and amount into the first row kept;
 * rows() replays each entry, plus a zeroed copy when several rows merged.
 */
#include "travune/layouts/line_sums.h"

#include "runtime/core/strings.h"

namespace travune {

void LineSums::add(const PayLine& row) {
  Key key = sort_ == LineSort::ById
                ? Key{row.id, 0, std::string()}
                : Key{0, sort_ == LineSort::ByRankTitle ? row.rank : '\0', rt::clip(row.title)};
  auto [at, added] = lines_.try_emplace(std::move(key), Line{row, false});
  if (added) return;
  at->second.first.hours += row.hours;
  at->second.first.amount += row.amount;
  at->second.several = true;
}

std::vector<PayLine> LineSums::rows() const {
  std::vector<PayLine> out;
  out.reserve(lines_.size() * 2);
  for (const auto& [key, line] : lines_) {
    out.push_back(line.first);
    // The zeroed copy keeps the key fields, so folding merges it in without changing any sum yet
    // still sees a line of more than one row.
    if (!line.several) continue;
    PayLine nothing = line.first;
    nothing.hours = rt::Decimal();
    nothing.rate = rt::Decimal();
    nothing.amount = rt::Decimal();
    out.push_back(std::move(nothing));
  }
  return out;
}

}  // namespace travune
