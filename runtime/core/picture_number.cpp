// Number and scientific pictures.
#include <charconv>
#include <cmath>

#include "runtime/core/picture_codecs.h"
#include "runtime/core/strings.h"

namespace rt::picture_codecs {
namespace {

std::string hashes(int width) {
  return std::string(static_cast<size_t>(width > 0 ? width : 0), '#');
}

// Digits of a non-negative rounded decimal, with the group character every three whole digits.
std::string digitsOf(const Decimal& magnitude, int places, char groupChar, bool grouping,
                     char pointChar) {
  std::string text = magnitude.toString();  // "1234.50": scale equals places
  const size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (grouping && i > 0 && (whole.size() - i) % 3 == 0) out.push_back(groupChar);
    out.push_back(whole[i]);
  }
  if (places > 0) {
    out.push_back(pointChar);
    out.append(text.substr(dot + 1));
  }
  return out;
}

}  // namespace

std::string formatNumber(const Picture::Number& n, int width, const Value& v) {
  Decimal r;
  try {
    r = v.toDecimal().rounded(n.places);
  } catch (const std::exception&) {
    return hashes(width);
  }
  if (n.blankWhenZero && r.isZero()) return std::string(static_cast<size_t>(width), ' ');
  const bool negative = r.sign() < 0;
  // When the group characters would not leave room, the digits are shown without them: a picture
  // such as N4 holds four digits, and a value is shown whenever its digits fit.
  bool grouping = n.grouping && !n.zeroFill;
  std::string digits = digitsOf(r.abs(), n.places, n.groupChar, grouping, n.pointChar);

  // Sign marks before and after the digits; a positive number keeps the room of a trailing mark
  // so that columns line up. Without any sign mark in the picture a negative number still shows
  // a leading minus: an amount must never lose its sign on screen or paper.
  std::string lead, trail;
  if (n.parens) {
    lead = negative ? "(" : " ";
    trail = negative ? ")" : " ";
  } else if (n.trailingMinus) {
    trail = negative ? "-" : " ";
  } else if (negative) {
    lead = "-";
  }
  const size_t fixed = charLength(n.prefix) + lead.size() + trail.size() + charLength(n.suffix);
  if (n.zeroFill && fixed + digits.size() < static_cast<size_t>(width))
    digits.insert(0, static_cast<size_t>(width) - fixed - digits.size(), '0');
  if (grouping && fixed + digits.size() > static_cast<size_t>(width))
    digits = digitsOf(r.abs(), n.places, n.groupChar, false, n.pointChar);
  std::string body = n.prefix + lead + digits + trail + n.suffix;
  const size_t len = charLength(body);
  if (len > static_cast<size_t>(width)) return hashes(width);
  return std::string(static_cast<size_t>(width) - len, ' ') + body;
}

std::optional<Value> readNumber(const Picture::Number& n, std::string_view typed) {
  std::string t = trimBlanks(typed);
  if (!n.prefix.empty() && t.compare(0, n.prefix.size(), n.prefix) == 0)
    t = trimBlanks(t.substr(n.prefix.size()));
  if (!n.suffix.empty() && t.size() >= n.suffix.size() &&
      t.compare(t.size() - n.suffix.size(), n.suffix.size(), n.suffix) == 0)
    t = trimBlanks(t.substr(0, t.size() - n.suffix.size()));
  bool negative = false;
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
    negative = true;
    t = trimBlanks(t.substr(1, t.size() - 2));
  } else if (!t.empty() && t.back() == '-') {
    negative = true;
    t = trimBlanks(t.substr(0, t.size() - 1));
  }
  std::string plain;
  for (char c : t) {
    if (c == n.groupChar) continue;
    plain.push_back(c == n.pointChar ? '.' : c);
  }
  Decimal d;
  if (!plain.empty()) {
    if (negative && (plain.front() == '-' || plain.front() == '+')) return std::nullopt;
    auto parsed = Decimal::parse(plain);
    if (!parsed) return std::nullopt;
    d = *parsed;
  }
  if (negative) d = -d;
  d = d.rounded(n.places);
  if (n.places == 0) return Value(static_cast<long long>(d.toInt()));
  return Value(d);
}

std::string formatScientific(int width, int places, bool blankWhenZero, const Value& v) {
  const double x = v.toReal();
  if (blankWhenZero && x == 0) return std::string(static_cast<size_t>(width), ' ');
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, places);
  const std::string body(buf, res.ec == std::errc() ? res.ptr : buf);
  if (body.size() > static_cast<size_t>(width)) return hashes(width);
  return std::string(static_cast<size_t>(width) - body.size(), ' ') + body;
}

std::optional<Value> readScientific(std::string_view typed) {
  const std::string t = trimBlanks(typed);
  if (t.empty()) return Value(0.0);
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  double x = 0;
  const auto res = std::from_chars(first, t.data() + t.size(), x);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(x))
    return std::nullopt;
  return Value(x);
}

}  // namespace rt::picture_codecs
