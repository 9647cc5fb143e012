#pragma once
// The dynamic value every field, control and bound name holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/core/core_export.h"
#include "runtime/core/decimal.h"

namespace rt {

// Null, a whole number, a real, an exact decimal or a string, converting between them the way
// the 4GL does. Thread-safety: a value type; distinct objects may be used from any thread.
class RT_CORE_API Value {
 public:
  enum class Kind { Null, Int, Real, Decimal, String };

  Value() = default;
  Value(int v) : v_(int64_t{v}) {}        // NOLINT: implicit on purpose
  Value(long v) : v_(int64_t{v}) {}       // NOLINT
  Value(long long v) : v_(int64_t{v}) {}  // NOLINT
  Value(unsigned v) : v_(int64_t{v}) {}   // NOLINT
  // Throw std::overflow_error above INT64_MAX.
  Value(unsigned long v);                                // NOLINT
  Value(unsigned long long v);                           // NOLINT
  Value(double v) : v_(v) {}                             // NOLINT
  Value(rt::Decimal v) : v_(v) {}                        // NOLINT
  Value(std::string v) : v_(std::move(v)) {}             // NOLINT
  Value(const char* v) : v_(std::string(v ? v : "")) {}  // NOLINT
  Value(std::string_view v) : v_(std::string(v)) {}      // NOLINT

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isNumeric() const {
    return kind() == Kind::Int || kind() == Kind::Real || kind() == Kind::Decimal;
  }
  bool isString() const { return kind() == Kind::String; }

  // Strings convert from their leading number as the 4GL does ("12abc" -> 12, "" -> 0,
  // " -3.7" -> -3 for toInt). Reals and decimals truncate toward zero for toInt.
  int64_t toInt() const;
  // Reals convert through their shortest round-trip text, so 0.1 becomes 0.1 exactly.
  Decimal toDecimal() const;
  double toReal() const;
  // Numbers plain ("12", "12.50", reals shortest: "0.1"); Null -> "".
  std::string toString() const;
  // A nonzero number or a string with a non-blank character.
  bool isTrue() const;

  // True when the value is a number, or a string that reads whole as a number
  // (blanks around allowed, empty string not).
  bool looksNumeric() const;

 private:
  std::variant<std::monostate, int64_t, double, rt::Decimal, std::string> v_;
};

// Orders two values: numerically when both are numbers, or one is a number and the other a
// string that reads whole as a number; otherwise as strings (bytewise) ignoring trailing blanks.
// Null compares as "" against strings and as 0 against numbers. Returns <0, 0 or >0.
RT_CORE_API int compare(const Value& a, const Value& b);
RT_CORE_API bool operator==(const Value& a, const Value& b);

}  // namespace rt
