/*
 * Builds ORDER BY clauses and the WHERE conditions that position a scan at or after a row, for
 * orders whose terms may run in different directions. Each ? placeholder is recorded in binds as
 * the index of the term whose value it takes. bindTerm and termFromSlot then supply those values
 * from a record buffer, with text clipped of trailing blanks and optionally upper-cased.
 */
#include "runtime/data/key_order.h"

namespace rt {
namespace {

std::string termExpr(const OrderTerm& t) {
  return t.noCase ? t.expr + " COLLATE NOCASE" : t.expr;
}

// Term k of the nested form, forward: (e > ? OR (e = ? AND <rest>)).
std::string nested(const std::vector<OrderTerm>& terms, size_t k, size_t count, bool forward,
                   bool inclusive, std::vector<int>& binds) {
  const OrderTerm& t = terms[k];
  bool up = forward != t.descending;  // rows come in rising values of this term
  std::string e = termExpr(t);
  if (k + 1 == count) {
    binds.push_back(static_cast<int>(k));
    return e + (up ? (inclusive ? " >= ?" : " > ?") : (inclusive ? " <= ?" : " < ?"));
  }
  binds.push_back(static_cast<int>(k));
  std::string out = "(" + e + (up ? " > ?" : " < ?") + " OR (" + e + " = ? AND ";
  binds.push_back(static_cast<int>(k));
  out += nested(terms, k + 1, count, forward, inclusive, binds);
  return out + "))";
}

}  // namespace

std::string orderByClause(const std::vector<OrderTerm>& terms, bool forward) {
  std::string out;
  for (const OrderTerm& t : terms) {
    if (!out.empty()) out += ", ";
    out += termExpr(t);
    out += (forward != t.descending) ? " ASC" : " DESC";
  }
  return out.empty() ? out : " ORDER BY " + out;
}

std::string seekCondition(const std::vector<OrderTerm>& terms, size_t count, bool forward,
                          bool inclusive, std::vector<int>& binds) {
  // With no terms, "1" selects every row.
  if (count == 0) return "1";
  const OrderTerm& first = terms[0];
  bool up = forward != first.descending;
  binds.push_back(0);
  std::string out = termExpr(first) + (up ? " >= ?" : " <= ?");
  // With one inclusive term, the leading range already is the whole condition.
  if (count == 1 && inclusive) return out;
  // Example: terms a ascending and b descending, count 2, forward, not inclusive. This gives "a >=
  // ? AND (a > ? OR (a = ? AND b < ?))" with binds 0,0,0,1, since b runs downward when read
  // forward.
  return out + " AND " + nested(terms, 0, count, forward, inclusive, binds);
}

void bindTerm(Statement& st, int index, const OrderTerm& term, const TermValue& value) {
  if (term.text)
    st.bind(index, std::string_view(value.s));
  else if (term.real)
    st.bind(index, value.r);
  else
    st.bind(index, value.i);
}

void termFromSlot(TermValue& out, const Slot& slot, const Column& column, bool upperCase) {
  out.i = slot.i;
  out.r = slot.r;
  if (!column.isText()) return;
  size_t n = slot.s.size();
  while (n > 0 && slot.s[n - 1] == ' ') --n;
  out.s.assign(slot.s.data(), n);
  if (upperCase)
    for (char& ch : out.s)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
}

}  // namespace rt
