#pragma once
// SQL for ordered reading: ORDER BY clauses and the conditions that position a scan at or after
// a row of the order, for orders whose terms run in different directions (internal).

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/data/data_file.h"
#include "runtime/data/database.h"

namespace rt {

struct OrderTerm {
  std::string expr;  // SQL expression of the term, e.g. t0."CustCode" or upper(t0."Name")
  bool descending = false;
  bool noCase = false;  // compared with COLLATE NOCASE
  bool text = false;    // the value binds as clipped text
  bool real = false;
};

// A term's value at a position: the clipped text, the integer or the real.
struct TermValue {
  int64_t i = 0;
  double r = 0;
  std::string s;
};

std::string orderByClause(const std::vector<OrderTerm>& terms, bool forward);

// Condition selecting the rows at or after (inclusive) or strictly after the position given by
// the first `count` terms, reading forward or backward. Each ? stands for the value of the term
// whose index is appended to `binds`. Positioning uses the expanded form
// a > ? OR (a = ? AND b < ?) so that mixed directions work; a leading range on the first term
// lets SQLite seek its index.
std::string seekCondition(const std::vector<OrderTerm>& terms, size_t count, bool forward,
                          bool inclusive, std::vector<int>& binds);

void bindTerm(Statement& st, int index, const OrderTerm& term, const TermValue& value);

// The value of a buffer slot as a term value (text clipped, upper-cased when asked).
void termFromSlot(TermValue& out, const Slot& slot, const Column& column, bool upperCase);

}  // namespace rt
