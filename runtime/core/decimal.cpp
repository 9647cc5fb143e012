#include "runtime/core/decimal.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace rt {
namespace {

using i128 = __int128;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

i128 pow10(int n) {
  i128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

bool fitsInt64(i128 v) {
  return v >= kMin && v <= kMax;
}

int64_t checked(i128 v, const char* what) {
  if (!fitsInt64(v)) throw std::overflow_error(std::string("decimal overflow in ") + what);
  return static_cast<int64_t>(v);
}

i128 abs128(i128 v) {
  return v < 0 ? -v : v;
}

// v / 10^n rounded half away from zero.
i128 divRound(i128 v, int n) {
  // C++ division truncates toward zero, so the remainder's magnitude decides the rounding. For
  // example, -25 with n = 1 gives q = -2 and r = 5, and since 10 >= 10, q moves to -3.
  if (n <= 0) return v;
  const i128 p = pow10(n);
  i128 q = v / p;
  const i128 r = abs128(v % p);
  if (r * 2 >= p) q += (v < 0 ? -1 : 1);
  return q;
}

}  // namespace

Decimal::Decimal(unsigned long v) : units_(checked(static_cast<i128>(v), "conversion")) {}
Decimal::Decimal(unsigned long long v) : units_(checked(static_cast<i128>(v), "conversion")) {}

Decimal Decimal::fromUnits(int64_t units, int scale) {
  // For example, units 5 at scale -2 becomes 500 at scale 0, and units 15 at scale 19 is rounded
  // to 2 at scale 18.
  if (scale < 0) {
    if (scale < -18) scale = -18;
    return Decimal(checked(static_cast<i128>(units) * pow10(-scale), "fromUnits"), 0, true);
  }
  if (scale > kMaxScale)
    return Decimal(checked(divRound(units, scale - kMaxScale), "fromUnits"), kMaxScale, true);
  return Decimal(units, scale, true);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  size_t i = 0, n = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < n && blank(text[i])) ++i;
  while (n > i && blank(text[n - 1])) --n;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  i128 units = 0;
  int scale = 0;
  bool anyDigit = false, point = false, dropped = false;
  int droppedFirst = 0;  // first fractional digit that did not fit, for rounding
  for (; i < n; ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    const int digit = c - '0';
    if (point) {
      // Fractional digits past 18 places, or past the int64 range, are skipped. Only the first
      // skipped digit matters, since 5 or more there means the rest is at least half a unit.
      if (dropped || scale == kMaxScale || units * 10 + digit > kMax) {
        if (!dropped) droppedFirst = digit;
        dropped = true;
        continue;
      }
      ++scale;
    } else if (units * 10 + digit > kMax) {
      return std::nullopt;  // whole part beyond int64
    }
    units = units * 10 + digit;
  }
  if (!anyDigit) return std::nullopt;
  if (dropped && droppedFirst >= 5) ++units;
  // For example, "9223372036854775807.5" keeps all its whole digits and then rounds up past
  // INT64_MAX at scale 0, so it gives nullopt.
  if (units > kMax) {  // rounding up overflowed: one place fewer
    if (scale == 0) return std::nullopt;
    units = divRound(units, 1);
    --scale;
  }
  return Decimal(static_cast<int64_t>(negative ? -units : units), scale, true);
}

Decimal Decimal::rounded(int places) const {
  places = std::clamp(places, 0, kMaxScale);
  if (places == scale_) return *this;
  if (places > scale_)
    return Decimal(checked(static_cast<i128>(units_) * pow10(places - scale_), "rounding"), places,
                   true);
  // Shortening only shrinks the magnitude, so no overflow check is needed here; extending, above,
  // can throw.
  return Decimal(static_cast<int64_t>(divRound(units_, scale_ - places)), places, true);
}

bool Decimal::fits(int digits, int places) const {
  places = std::clamp(places, 0, kMaxScale);
  if (digits < 0 || digits > 38) return false;
  // For example, 123.456 checked against DECIMAL(5, 2) rounds to 12346 units, which is below 10^5,
  // so it fits; against DECIMAL(4, 2) it does not.
  i128 u = places >= scale_ ? static_cast<i128>(units_) * pow10(places - scale_)
                            : divRound(units_, scale_ - places);
  return abs128(u) < pow10(digits);
}

int64_t Decimal::toInt() const {
  // Truncates toward zero, so -2.7 gives -2.
  return static_cast<int64_t>(static_cast<i128>(units_) / pow10(scale_));
}

double Decimal::toDouble() const {
  // Through the text form so that 0.1 gives the nearest double to 0.1; from_chars ignores the
  // process locale (a GUI may have set a decimal comma).
  const std::string text = toString();
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

std::string Decimal::toString() const {
  const bool negative = units_ < 0;
  // Work on the magnitude as unsigned so that INT64_MIN prints correctly.
  unsigned __int128 mag = negative ? static_cast<unsigned __int128>(-static_cast<i128>(units_))
                                   : static_cast<unsigned __int128>(units_);
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(mag % 10)));
    mag /= 10;
  } while (mag != 0);
  while (static_cast<int>(digits.size()) <= scale_) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  if (scale_ > 0) digits.insert(digits.size() - scale_, 1, '.');
  if (negative) digits.insert(0, 1, '-');
  return digits;
}

Decimal Decimal::normalized() const {
  int64_t u = units_;
  int s = scale_;
  // Zero at any scale reduces to scale 0, since 0 % 10 is 0.
  while (s > 0 && u % 10 == 0) {
    u /= 10;
    --s;
  }
  return Decimal(u, s, true);
}

Decimal Decimal::abs() const {
  if (units_ >= 0) return *this;
  // Only INT64_MIN throws here, because its magnitude is one past INT64_MAX.
  return Decimal(checked(-static_cast<i128>(units_), "abs"), scale_, true);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  const int s = std::max(a.scale_, b.scale_);
  // Aligning to the larger scale keeps the sum exact: 1.5 + 0.25 becomes 150 + 25 = 175 at scale
  // 2, which is 1.75.
  const i128 sum = static_cast<i128>(a.units_) * pow10(s - a.scale_) +
                   static_cast<i128>(b.units_) * pow10(s - b.scale_);
  return Decimal(checked(sum, "addition"), s, true);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
  const int s = std::max(a.scale_, b.scale_);
  const i128 diff = static_cast<i128>(a.units_) * pow10(s - a.scale_) -
                    static_cast<i128>(b.units_) * pow10(s - b.scale_);
  return Decimal(checked(diff, "subtraction"), s, true);
}

Decimal operator-(const Decimal& a) {
  return Decimal(checked(-static_cast<i128>(a.units_), "negation"), a.scale_, true);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  i128 p = static_cast<i128>(a.units_) * static_cast<i128>(b.units_);
  int s = a.scale_ + b.scale_;
  // Drop trailing zeros first: no value is lost.
  while (s > 0 && (s > Decimal::kMaxScale || !fitsInt64(p)) && p % 10 == 0) {
    p /= 10;
    --s;
  }
  // Then round away places beyond the operands' own precision, never below it. Each try rounds
  // the exact product once: rounding one place at a time would round twice (0.0449 -> 0.045 ->
  // 0.05).
  const int floor = std::max(a.scale_, b.scale_);
  int drop = 0;
  i128 r = p;
  // If the product still does not fit at the larger operand scale, checked throws rather than
  // dropping more places.
  while (s - drop > floor && (s - drop > Decimal::kMaxScale || !fitsInt64(r)))
    r = divRound(p, ++drop);
  return Decimal(checked(r, "multiplication"), s - drop, true);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.units_ == 0) throw std::domain_error("decimal division by zero");
  const bool negative = (a.units_ < 0) != (b.units_ < 0);
  const i128 num = abs128(a.units_);
  const i128 den = abs128(b.units_);
  // a/b = (num/den) * 10^(b.scale - a.scale); at `places` places the unit count is
  // num * 10^(places + b.scale - a.scale) / den. Try the preferred places, fewer only when huge.
  const int preferred =
      std::min(Decimal::kMaxScale, std::max({Decimal::kDivisionPlaces, a.scale_, b.scale_}));
  for (int places = preferred; places >= 0; --places) {
    const int e = places + b.scale_ - a.scale_;
    i128 q, r;
    if (e >= 0) {
      q = num / den;
      r = num % den;
      bool overflow = q > kMax;
      // Producing one digit per step catches overflow as soon as the quotient passes INT64_MAX,
      // long before 128 bits could overflow; the outer loop then tries one place fewer.
      for (int i = 0; i < e && !overflow; ++i) {
        r *= 10;
        q = q * 10 + r / den;
        r %= den;
        overflow = q > kMax;
      }
      if (overflow) continue;
      if (r * 2 >= den) ++q;
    } else {
      const i128 d = den * pow10(-e);  // den < 2^63, -e <= 18: fits
      q = num / d;
      if ((num % d) * 2 >= d) ++q;
    }
    if (q > kMax) continue;
    return Decimal(static_cast<int64_t>(negative ? -q : q), places, true);
  }
  // This is reached only when even zero places leave a quotient beyond INT64_MAX.
  throw std::overflow_error("decimal overflow in division");
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  const int s = std::max(a.scale_, b.scale_);
  // The comparison is exact at the common scale, so 1.50 equals 1.5.
  const i128 x = static_cast<i128>(a.units_) * pow10(s - a.scale_);
  const i128 y = static_cast<i128>(b.units_) * pow10(s - b.scale_);
  if (x < y) return std::strong_ordering::less;
  if (x > y) return std::strong_ordering::greater;
  return std::strong_ordering::equal;
}

bool operator==(const Decimal& a, const Decimal& b) {
  return (a <=> b) == std::strong_ordering::equal;
}

}  // namespace rt
