#pragma once
// Syntax tree of a filter expression (internal to the data layer).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/value.h"

namespace rt {

class DataFile;

// How a comparison reads its two sides: as text (clipped, bytewise), as numbers (exact
// decimals), or by the runtime's general rule when neither side has a fixed kind.
enum class CompareAs { Text, Number, Dynamic };
enum class StaticKind { Text, Number, Dynamic };

struct FilterNode {
  enum class Kind { Column, Bound, Literal, Compare, And, Or, Not, Upper, Sub };
  Kind kind = Kind::Literal;
  // Column: a field of a view file (viewFile >= 0: an SQL column t<viewFile>) or of a bound
  // record (viewFile = -1: read from its buffer, a constant for the SQL).
  DataFile* file = nullptr;
  int column = -1;
  int viewFile = -1;
  bool outer = false;
  std::function<Value()> getter;  // Bound
  Value literal;                  // Literal
  std::string op;                 // Compare: = <> < <= > >=
  CompareAs compareAs = CompareAs::Dynamic;
  std::vector<std::unique_ptr<FilterNode>> kids;

  Value evaluate() const;
  bool test() const;  // for the boolean kinds; other kinds are true when their value is
  StaticKind staticKind() const;
  bool isConstant() const;  // no view column below: a parameter of the SQL
};

}  // namespace rt
