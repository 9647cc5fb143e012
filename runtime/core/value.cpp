/*
 * Implements Value's conversions and its ordering. Each conversion switches on the variant's kind.
 * Strings are read through leadingNumber, and reals go through std::to_chars text. compare first
 * decides whether the pair is numeric, then compares as doubles if either side is a real, as int64
 * if both are ints, and otherwise as Decimal. Any other pair compares as clipped text.
 */
#include "runtime/core/value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "runtime/core/strings.h"

namespace rt {
namespace {

// The number at the start of a string as the 4GL reads it: blanks, an optional sign, digits and
// an optional fraction; whatever follows is ignored. "12abc" -> 12, "abc" and "" -> 0.
Decimal leadingNumber(std::string_view s) {
  // Leading blanks are only spaces and tabs; trailing text is never looked at because the scan
  // stops at the first character that cannot continue the number.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  size_t end = i;
  if (end < s.size() && (s[end] == '-' || s[end] == '+')) ++end;
  bool point = false;
  // Only the first '.' is taken, so "1.2.3" reads as 1.2; a comma ends the number, so "1,234"
  // reads as 1.
  while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || (s[end] == '.' && !point))) {
    if (s[end] == '.') point = true;
    ++end;
  }
  // A lone sign or an empty span fails to parse and falls through to a default Decimal, which the
  // tests read back as "0".
  if (auto d = Decimal::parse(s.substr(i, end - i))) return *d;
  return Decimal();
}

std::string realText(double v) {
  char buf[64];
  // Without a format, to_chars writes the shortest text that reads back to the same double: 3.0
  // gives "3" and 0.1 gives "0.1".
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

Decimal realToDecimal(double v) {
  if (!std::isfinite(v)) throw std::overflow_error("real value cannot become a decimal");
  char buf[400];
  // Fixed notation keeps any exponent out of the text Decimal::parse sees; text that would not fit
  // the buffer sets ec and throws.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (res.ec != std::errc()) throw std::overflow_error("real value cannot become a decimal");
  if (auto d = Decimal::parse(std::string_view(buf, res.ptr - buf))) return *d;
  throw std::overflow_error("real value too large for a decimal");
}

int64_t realToInt(double v) {
  if (std::isnan(v)) return 0;
  // 9.2233720368547758e18 is 2^63; casting a double at or beyond either bound to int64_t is
  // undefined, so the result saturates instead.
  if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  // The cast truncates toward zero: -2.99 gives -2.
  return static_cast<int64_t>(v);
}

// Empty text counts as blank, so isTrue is false for "".
bool blankText(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t') return false;
  return true;
}

template <class T>
int cmp3(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Values up to INT64_MAX pass through unchanged; anything larger throws rather than wrapping
// negative.
int64_t fromUnsigned(unsigned long long v) {
  if (v > static_cast<unsigned long long>(std::numeric_limits<int64_t>::max()))
    throw std::overflow_error("unsigned value too large");
  return static_cast<int64_t>(v);
}

}  // namespace

Value::Value(unsigned long v) : v_(fromUnsigned(v)) {}
Value::Value(unsigned long long v) : v_(fromUnsigned(v)) {}

// A string gives its leading number truncated, so " -3.75 " gives -3.
int64_t Value::toInt() const {
  switch (kind()) {
    case Kind::Null:
      return 0;
    case Kind::Int:
      return std::get<int64_t>(v_);
    case Kind::Real:
      return realToInt(std::get<double>(v_));
    case Kind::Decimal:
      return std::get<Decimal>(v_).toInt();
    case Kind::String:
      return leadingNumber(std::get<std::string>(v_)).toInt();
  }
  // Reached only if kind() were outside the enum.
  return 0;
}

Decimal Value::toDecimal() const {
  switch (kind()) {
    case Kind::Null:
      return Decimal();
    case Kind::Int:
      return Decimal(static_cast<long long>(std::get<int64_t>(v_)));
    case Kind::Real:
      return realToDecimal(std::get<double>(v_));
    case Kind::Decimal:
      return std::get<Decimal>(v_);
    case Kind::String:
      return leadingNumber(std::get<std::string>(v_));
  }
  return Decimal();
}

double Value::toReal() const {
  switch (kind()) {
    case Kind::Null:
      return 0;
    case Kind::Int:
      return static_cast<double>(std::get<int64_t>(v_));
    case Kind::Real:
      return std::get<double>(v_);
    case Kind::Decimal:
      return std::get<Decimal>(v_).toDouble();
    case Kind::String:
      return leadingNumber(std::get<std::string>(v_)).toDouble();
  }
  return 0;
}

std::string Value::toString() const {
  switch (kind()) {
    case Kind::Null:
      return {};
    case Kind::Int:
      return std::to_string(std::get<int64_t>(v_));
    case Kind::Real:
      return realText(std::get<double>(v_));
    case Kind::Decimal:
      return std::get<Decimal>(v_).toString();
    case Kind::String:
      return std::get<std::string>(v_);
  }
  return {};
}

// Strings are judged by blankness, not by their number: "0" is true and "   " is false.
bool Value::isTrue() const {
  switch (kind()) {
    case Kind::Null:
      return false;
    case Kind::Int:
      return std::get<int64_t>(v_) != 0;
    case Kind::Real:
      return std::get<double>(v_) != 0;
    case Kind::Decimal:
      return !std::get<Decimal>(v_).isZero();
    case Kind::String:
      return !blankText(std::get<std::string>(v_));
  }
  return false;
}

bool Value::looksNumeric() const {
  if (isNumeric()) return true;
  if (!isString()) return false;
  // Unlike leadingNumber, this needs the whole string to parse, so "12abc" does not look numeric.
  return Decimal::parse(std::get<std::string>(v_)).has_value();
}

int compare(const Value& a, const Value& b) {
  using K = Value::Kind;
  // Two strings are never numeric, so "9" sorts after "10"; Null joins a number as 0.
  const bool numeric = (a.isNumeric() && b.isNumeric()) ||
                       (a.isNumeric() && (b.isNull() || b.looksNumeric())) ||
                       (b.isNumeric() && (a.isNull() || a.looksNumeric()));
  if (numeric) {
    // A real on either side forces double comparison, so 0.1 and Decimal 0.1 compare equal after
    // toDecimal-free conversion to the same double.
    if (a.kind() == K::Real || b.kind() == K::Real) return cmp3(a.toReal(), b.toReal());
    if (a.kind() == K::Int && b.kind() == K::Int) return cmp3(a.toInt(), b.toInt());
    return cmp3(a.toDecimal(), b.toDecimal());
  }
  // Null's text is "", so Null equals ""; clipping makes "ABC  " equal "ABC".
  const std::string x = clip(a.toString()), y = clip(b.toString());
  const int c = x.compare(y);  // bytewise, as unsigned chars
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Equality follows compare, so "12.50" equals Decimal 12.5.
bool operator==(const Value& a, const Value& b) {
  return compare(a, b) == 0;
}

}  // namespace rt
