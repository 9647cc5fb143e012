#pragma once
// The deduction or earning rows of a group or of the whole register, summed as they come: one
// entry per line the folding merges them into, so a run keeps as many entries as there are
// distinct deductions or earnings, however many checks it prints.
// Thread-safety: a value type, used by one run.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "travune/layouts/line_folding.h"

namespace travune {

class LineSums {
 public:
  explicit LineSums(LineSort sort) : sort_(sort) {}

  void add(const PayLine& row);
  void add(const std::vector<PayLine>& rows) {
    for (const PayLine& r : rows) add(r);
  }
  // Rows that sort, merge and fold (foldDeductions, foldEarnings with the same sort) exactly as
  // every row added would: each line as its first row carrying the sums of all its rows, followed
  // by a row of nothing when it had more than one (a line begun as the 24th still turns into the
  // "24+" row).
  std::vector<PayLine> rows() const;
  void clear() { lines_.clear(); }

 private:
  struct Line {
    PayLine first;
    bool several = false;
  };
  // What the sort orders lines by: the id, or the rank (ranked sorts only) and the clipped title.
  using Key = std::tuple<int32_t, char, std::string>;

  LineSort sort_;
  std::map<Key, Line> lines_;
};

}  // namespace travune
