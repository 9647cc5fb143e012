#pragma once
// Exact fixed-point decimal for money, rates and quantities. Never a double.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

// A signed decimal number held as an int64 count of units and a scale (units * 10^-scale),
// scale 0..18. Arithmetic is exact; any result that would overflow int64 throws
// std::overflow_error so a cent is never lost silently. Rounding is half away from zero.
// Division gives its result to 9 places (kDivisionPlaces), or to the larger scale of its operands
// when that is more, rounded half away from zero; only a quotient too large for int64 at those
// places is given with fewer. Division by zero throws std::domain_error.
// Thread-safety: a value type; distinct objects may be used from any thread.
class RT_CORE_API Decimal {
 public:
  static constexpr int kMaxScale = 18;
  static constexpr int kDivisionPlaces = 9;

  Decimal() = default;                 // 0
  Decimal(int v) : units_(v) {}        // NOLINT: implicit on purpose, whole numbers
  Decimal(long v) : units_(v) {}       // NOLINT
  Decimal(long long v) : units_(v) {}  // NOLINT
  Decimal(unsigned v) : units_(v) {}   // NOLINT
  // Throw std::overflow_error above INT64_MAX.
  Decimal(unsigned long v);       // NOLINT
  Decimal(unsigned long long v);  // NOLINT

  // units * 10^-scale; scale is clamped to 0..18 (a negative scale multiplies).
  static Decimal fromUnits(int64_t units, int scale);
  // "-1234.50", " 12 ", ".5", "+3"; nullopt when not a plain number ("1e3", "1,234", "12abc")
  // or when the whole part is beyond int64. Places beyond 18 are rounded half away from zero.
  static std::optional<Decimal> parse(std::string_view text);

  int64_t units() const { return units_; }
  int scale() const { return scale_; }

  // Rounded (half away from zero) or extended to exactly `places` places (0..18).
  Decimal rounded(int places) const;
  // Would it fit DECIMAL(digits, places) once rounded to `places`?
  bool fits(int digits, int places) const;
  // Whole part, truncated toward zero.
  int64_t toInt() const;
  // Only for non-money uses (bars, percentages on screen).
  double toDouble() const;
  // Plain text keeping the scale: "-1234.50", "0.05", "12".
  std::string toString() const;
  // Same value with trailing fractional zeros removed ("12.50" -> "12.5", "3.00" -> "3").
  Decimal normalized() const;

  bool isZero() const { return units_ == 0; }
  int sign() const { return units_ < 0 ? -1 : (units_ > 0 ? 1 : 0); }
  Decimal abs() const;

  friend RT_CORE_API Decimal operator+(const Decimal& a, const Decimal& b);
  friend RT_CORE_API Decimal operator-(const Decimal& a, const Decimal& b);
  // Exact product; scale is the sum of the scales, reduced (without loss) if above 18.
  friend RT_CORE_API Decimal operator*(const Decimal& a, const Decimal& b);
  // See the class comment for the places of a quotient.
  friend RT_CORE_API Decimal operator/(const Decimal& a, const Decimal& b);
  friend RT_CORE_API Decimal operator-(const Decimal& a);
  friend RT_CORE_API std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend RT_CORE_API bool operator==(const Decimal& a, const Decimal& b);

  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
  Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

 private:
  Decimal(int64_t units, int scale, bool) : units_(units), scale_(scale) {}
  int64_t units_ = 0;
  int scale_ = 0;
};

}  // namespace rt
