/*
 * Parses a picture text into a Picture of one kind (string, number, scientific, date, time or
 * pattern) and formats or reads values by it, leaving most of the work to picture_codecs. parse
 * skips leading spaces and one '@', then reads the kind letter without regard to case, followed by
 * that kind's parameters. An unknown letter, an unknown date or time style, a number without a
 * width, or a pattern without its closing P yields a default-constructed Picture. format and
 * deformat switch on the kind parsed; the free functions of the same names parse the picture again
 * on every call. The two pattern codecs are defined here as well.
 */
#include "runtime/core/picture.h"

#include <cctype>

#include "runtime/core/picture_codecs.h"
#include "runtime/core/strings.h"

namespace rt {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits stop being taken once the value reaches 100000, so at most six digits are read and the
// int cannot overflow: "1234567" gives 123456 and leaves i at the '7'. No digit gives 0 with i
// unchanged.
int readInt(std::string_view s, size_t& i) {
  int v = 0;
  while (i < s.size() && isDigit(s[i]) && v < 100000) v = v * 10 + (s[i++] - '0');
  return v;
}

bool isB(std::string_view s, size_t i) {
  return i < s.size() && (s[i] == 'B' || s[i] == 'b');
}

// Reads "~text~" at i; returns false (and leaves i) when there is none or it is unterminated.
bool readLiteral(std::string_view s, size_t& i, std::string& out) {
  // E.g. "~kr ~" gives "kr " and moves i past the closing tilde. When there is no closing tilde, i
  // stays on the '~', which a number picture then rejects at its width check.
  if (i >= s.size() || s[i] != '~') return false;
  const size_t close = s.find('~', i + 1);
  if (close == std::string_view::npos) return false;
  out = std::string(s.substr(i + 1, close - i - 1));
  i = close + 1;
  return true;
}

}  // namespace

Picture Picture::parse(std::string_view text) {
  Picture p;
  // The full original text is kept, even when parsing stops early.
  p.text_ = std::string(text);
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (!s.empty() && s.front() == '@') s.remove_prefix(1);
  // A picture that is empty after the '@' still carries its text_, with every other field left at
  // its default.
  if (s.empty()) return p;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s.front())));
  size_t i = 1;
  switch (letter) {
    case 's': {
      p.kind_ = Kind::String;
      // "@s20" gives width 20; without digits the width is 0 and format returns the whole string.
      p.width_ = readInt(s, i);
      return p;
    }
    case 'd':
    case 't': {
      const int style = readInt(s, i);
      const bool date = letter == 'd';
      if (date ? !picture_codecs::knownDateStyle(style) : !picture_codecs::knownTimeStyle(style))
        return Picture{};
      p.kind_ = date ? Kind::CalendarDate : Kind::TimeOfDay;
      p.style_ = style;
      // The width comes from the style, not from the picture text; a 'B' may follow the style
      // directly.
      p.width_ = date ? picture_codecs::dateWidth(style) : picture_codecs::timeWidth(style);
      p.blankWhenZero_ = isB(s, i);
      return p;
    }
    case 'e': {
      p.kind_ = Kind::Scientific;
      // "@e12.3b" gives width 12, style 3 and blank-when-zero.
      p.width_ = readInt(s, i);
      if (i < s.size() && s[i] == '.') {
        ++i;
        p.style_ = readInt(s, i);
      }
      p.blankWhenZero_ = isB(s, i);
      return p;
    }
    case 'p': {
      // The pattern runs to the closing 'P', which is the last P of the picture (a 'B' may follow).
      size_t end = s.size();
      // "@p###-##Pb": the trailing b sets blank-when-zero and is cut off, the closing P must then
      // be last, and the pattern is what lies between the opening letter and that P ("###-##").
      if (end >= 3 && isB(s, end - 1) && (s[end - 2] == 'P' || s[end - 2] == 'p')) {
        p.blankWhenZero_ = true;
        --end;
      }
      if (end < 2 || (s[end - 1] != 'P' && s[end - 1] != 'p')) return Picture{};
      p.kind_ = Kind::Pattern;
      p.pattern_ = std::string(s.substr(1, end - 2));
      p.width_ = static_cast<int>(charLength(p.pattern_));
      return p;
    }
    case 'n': {
      Number& n = p.number_;
      // The accepted order is an optional ~prefix~, an optional '$', flags '-', '(' and '_' in any
      // order, a zero-fill '0', the required width, ".places", a trailing '-' or ')', a ~suffix~
      // and a 'B'. E.g. "@n$-_10.2" gives prefix "$", a leading minus, no grouping, width 10 and 2
      // places.
      readLiteral(s, i, n.prefix);
      if (i < s.size() && s[i] == '$') {
        n.prefix += "$";
        ++i;
      }
      for (; i < s.size(); ++i) {
        if (s[i] == '-')
          n.leadingMinus = true;
        else if (s[i] == '(')
          n.parens = true;
        else if (s[i] == '_')
          n.grouping = false;
        else
          break;
      }
      // A '0' means zero-fill only when a digit follows: "@n012" is zero-filled width 12, while
      // "@n0" is width 0.
      if (i + 1 < s.size() && s[i] == '0' && isDigit(s[i + 1])) {
        n.zeroFill = true;
        ++i;
      }
      if (i >= s.size() || !isDigit(s[i])) return Picture{};
      p.width_ = readInt(s, i);
      // Places are read only when a digit follows the dot, and are capped at Decimal::kMaxScale.
      if (i < s.size() && s[i] == '.' && i + 1 < s.size() && isDigit(s[i + 1])) {
        ++i;
        n.places = std::min(readInt(s, i), Decimal::kMaxScale);
      }
      if (i < s.size() && s[i] == '-') {
        n.trailingMinus = true;
        // A trailing minus replaces any leading one.
        n.leadingMinus = false;
        ++i;
      } else if (i < s.size() && s[i] == ')') {
        n.parens = true;
        ++i;
      }
      readLiteral(s, i, n.suffix);
      n.blankWhenZero = isB(s, i);
      p.kind_ = Kind::Number;
      return p;
    }
    default:
      return Picture{};
  }
}

std::string Picture::format(const Value& v) const {
  namespace pc = picture_codecs;
  switch (kind_) {
    case Kind::String:
      return width_ > 0 ? fit(v.toString(), static_cast<size_t>(width_)) : v.toString();
    case Kind::Number:
      return pc::formatNumber(number_, width_, v);
    case Kind::Scientific:
      return pc::formatScientific(width_, style_, blankWhenZero_, v);
    case Kind::CalendarDate:
      // Dates and times are taken from the value's integer form.
      return pc::formatDate(style_, static_cast<Date>(v.toInt()));
    case Kind::TimeOfDay:
      return pc::formatTime(style_, static_cast<Time>(v.toInt()));
    case Kind::Pattern:
      return pc::formatPattern(pattern_, blankWhenZero_, v);
  }
  return {};
}

std::optional<Value> Picture::deformat(std::string_view typed) const {
  namespace pc = picture_codecs;
  switch (kind_) {
    case Kind::String:
      // With a width, sub limits what is kept to that width; without one, the whole typed text is
      // kept.
      return Value(width_ > 0 ? sub(typed, 1, width_) : std::string(typed));
    case Kind::Number:
      return pc::readNumber(number_, typed);
    case Kind::Scientific:
      return pc::readScientific(typed);
    case Kind::CalendarDate:
      return pc::readDate(style_, typed);
    case Kind::TimeOfDay:
      // Unlike dates, time reading takes no style, and scientific reading takes no width.
      return pc::readTime(typed);
    case Kind::Pattern:
      return pc::readPattern(pattern_, typed);
  }
  return std::nullopt;
}

std::string format(const Value& v, std::string_view picture) {
  return Picture::parse(picture).format(v);
}

std::optional<Value> deformat(std::string_view text, std::string_view picture) {
  return Picture::parse(picture).deformat(text);
}

namespace picture_codecs {

std::string trimBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

// '#' positions take the value's digits right-aligned, with leading zeros; every other character
// of the pattern is shown as it stands. A string value contributes its digits only.
std::string formatPattern(std::string_view pattern, bool blankWhenZero, const Value& v) {
  std::string digits;
  if (v.isNumeric() || v.isNull()) {
    const int64_t n = v.toInt();
    // The magnitude is formed as unsigned so that INT64_MIN does not overflow: -(n + 1) is
    // INT64_MAX, and adding 1ULL gives 9223372036854775808. The sign is not shown.
    digits = std::to_string(n < 0 ? -(n + 1) + 1ULL : static_cast<unsigned long long>(n));
  } else {
    for (char c : v.toString())
      if (isDigit(c)) digits.push_back(c);
  }
  // Stripping leading zeros makes a zero value empty, which is what the blank-when-zero test looks
  // for.
  size_t first = digits.find_first_not_of('0');
  digits = first == std::string::npos ? std::string() : digits.substr(first);
  const size_t width = charLength(pattern);
  if (blankWhenZero && digits.empty()) return std::string(width, ' ');
  size_t slots = 0;
  for (char c : pattern)
    if (c == '#') ++slots;
  // Too many digits for the '#' slots fill the whole width with '#'.
  if (digits.size() > slots) return std::string(width, '#');
  // E.g. "(###)###-####" with 5551234: the digits are padded to "0005551234", giving
  // "(000)555-1234".
  digits.insert(0, slots - digits.size(), '0');
  std::string out;
  size_t k = 0;
  for (char c : pattern) out.push_back(c == '#' ? digits[k++] : c);
  return out;
}

// The digits typed (the pattern's own characters may be typed or left out) as a whole number;
// blank text is 0; more digits than the pattern holds, or other characters, cannot be read.
std::optional<Value> readPattern(std::string_view pattern, std::string_view typed) {
  size_t slots = 0;
  for (char c : pattern)
    if (c == '#') ++slots;
  std::string digits;
  for (char c : typed) {
    if (isDigit(c))
      digits.push_back(c);
    else if (c != ' ' && pattern.find(c) == std::string_view::npos)
      return std::nullopt;
  }
  // The 18-digit cap keeps the accumulated value within long long; no digits at all give 0.
  if (digits.size() > slots || digits.size() > 18) return std::nullopt;
  long long n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return Value(n);
}

}  // namespace picture_codecs
}  // namespace rt
