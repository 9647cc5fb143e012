// Date and time pictures.
#include <cctype>
#include <vector>

#include "runtime/core/picture_codecs.h"

namespace rt::picture_codecs {
namespace {

// Field order of a date style; formatDate and readDate both switch on it, so a new order needs a
// case in each.
enum class Order { MDY, DMY, YMD };

// One row per date style: yearDigits is 2 or 4, and separators says whether '/' goes between the
// parts.
struct DateStyle {
  int style;
  Order order;
  int yearDigits;
  bool separators;
};

// Only the styles listed here are known. For any other number dateStyle returns null, and each
// date function then gives an empty string, width 0 or nullopt.
constexpr DateStyle kDateStyles[] = {
    {1, Order::MDY, 2, true},   {2, Order::MDY, 4, true},   {5, Order::DMY, 2, true},
    {6, Order::DMY, 4, true},   {9, Order::YMD, 2, true},   {10, Order::YMD, 4, true},
    {11, Order::YMD, 2, false}, {12, Order::YMD, 4, false},
};

const DateStyle* dateStyle(int style) {
  for (const DateStyle& s : kDateStyles)
    if (s.style == style) return &s;
  return nullptr;
}

// Keeps the last two decimal digits of a non-negative value: 2026 % 100 = 26 gives "26", and 123
// gives "23".
std::string twoDigits(int v) {
  return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Does no digit or length check itself; readDate and readTime limit each part to at most four or
// two digits before calling it.
int toNumber(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// The runs of digits of `t` (already trimmed), each two separated by one of `separators` with
// blanks allowed around it; when the separators include a blank, blanks alone separate too.
// nullopt for anything else: a leading, trailing or doubled separator, another character.
std::optional<std::vector<std::string>> digitGroups(std::string_view t,
                                                    std::string_view separators) {
  // A blank never sets `separator`; blanks split groups on their own only when ' ' is in the list.
  // So for dates ("/-. ") "1 5 26" splits on blanks, while for times (":.") "9 30" is refused and
  // "9 : 30" is accepted.
  const bool blankSeparates = separators.find(' ') != std::string_view::npos;
  std::vector<std::string> parts;
  std::string cur;
  // Both flags describe the gap since the last digit and are cleared when the next group starts.
  bool separator = false, blank = false;  // seen since the last digit
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      if (separator || blank) {
        if (!separator && !blankSeparates) return std::nullopt;
        parts.push_back(cur);
        cur.clear();
        separator = blank = false;
      }
      cur.push_back(c);
    } else if (c == ' ') {
      blank = true;
    } else if (separators.find(c) != std::string_view::npos) {
      // cur is empty only before the first digit, so this refuses a leading separator ("/1/5/26").
      // A second separator in one gap ("1//5/26") is refused too.
      if (cur.empty() || separator) return std::nullopt;
      separator = true;
    } else {
      // Tabs inside the text land here and are refused; only the ends are trimmed.
      return std::nullopt;
    }
  }
  // A trailing separator ("1/5/26/") leaves `separator` set and is refused. Trailing blanks cannot
  // occur because callers trim first.
  if (cur.empty() || separator) return std::nullopt;
  parts.push_back(cur);
  return parts;
}

}  // namespace

int expandTwoDigitYear(int yy) {
  return yy < 50 ? 2000 + yy : 1900 + yy;
}

bool knownDateStyle(int style) {
  return dateStyle(style) != nullptr;
}

int dateWidth(int style) {
  const DateStyle* s = dateStyle(style);
  if (!s) return 0;
  // Four digits for month and day, plus the year, plus two separators: style 2 gives 4+4+2 = 10,
  // and style 11 gives 4+2+0 = 6.
  return 4 + s->yearDigits + (s->separators ? 2 : 0);
}

// No date (0, or a day number outside the calendar) shows as blanks.
std::string formatDate(int style, Date d) {
  const DateStyle* s = dateStyle(style);
  if (!s) return {};
  // Blanks of the full style width keep report columns aligned.
  if (yearOf(d) == 0) return std::string(static_cast<size_t>(dateWidth(style)), ' ');
  const std::string mm = twoDigits(monthOf(d)), dd = twoDigits(dayOf(d));
  const std::string yy =
      s->yearDigits == 4 ? std::to_string(yearOf(d)) : twoDigits(yearOf(d) % 100);
  const std::string sep = s->separators ? "/" : "";
  switch (s->order) {
    case Order::MDY:
      return mm + sep + dd + sep + yy;
    case Order::DMY:
      return dd + sep + mm + sep + yy;
    case Order::YMD:
      return yy + sep + mm + sep + dd;
  }
  return {};
}

// Accepts the parts in the picture's order separated by '/', '-', '.' or blanks ("1/5/26",
// "01-05-2026"), or run together as six or eight digits ("010526", "01052026"). A two-digit
// year is expanded by expandTwoDigitYear. Blank text is "no date" (0). A day or month out of
// range is refused, not carried.
std::optional<Value> readDate(int style, std::string_view typed) {
  const DateStyle* s = dateStyle(style);
  if (!s) return std::nullopt;
  const std::string t = trimBlanks(typed);
  if (t.empty()) return Value(0);
  std::vector<std::string> parts;
  if (allDigits(t)) {
    // Run-together digits must be six or eight long, so yl, the year length, is 2 or 4.
    if (t.size() != 6 && t.size() != 8) return std::nullopt;
    const size_t yl = t.size() - 4;
    // For YMD the year leads: "20260105" splits into "2026", "01" and "05". For the other orders
    // it is last: "01052026" gives "01", "05" and "2026".
    if (s->order == Order::YMD)
      parts = {t.substr(0, yl), t.substr(yl, 2), t.substr(yl + 2, 2)};
    else
      parts = {t.substr(0, 2), t.substr(2, 2), t.substr(4)};
  } else {
    // Exactly three groups are needed, so "1/5" and "1/5/26/1" are refused.
    auto groups = digitGroups(t, "/-. ");
    if (!groups || groups->size() != 3) return std::nullopt;
    parts = std::move(*groups);
  }
  std::string ys, ms, ds;
  switch (s->order) {
    case Order::MDY:
      ms = parts[0], ds = parts[1], ys = parts[2];
      break;
    case Order::DMY:
      ds = parts[0], ms = parts[1], ys = parts[2];
      break;
    case Order::YMD:
      ys = parts[0], ms = parts[1], ds = parts[2];
      break;
  }
  // Lengths are checked before toNumber, so no part longer than four digits is converted.
  if (ms.size() > 2 || ds.size() > 2 || (ys.size() != 2 && ys.size() != 4 && ys.size() != 1))
    return std::nullopt;
  const int month = toNumber(ms), day = toNumber(ds);
  // "12/31/49" gives 2049 and "1/1/50" gives 1950. A four-digit year is used as typed even under a
  // two-digit style.
  const int year = ys.size() == 4 ? toNumber(ys) : expandTwoDigitYear(toNumber(ys));
  // Checked before makeDate so an impossible day such as 2/29/2023 is refused rather than carried
  // into March.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(month, year)) return std::nullopt;
  const Date d = makeDate(month, day, year);
  // A zero from makeDate is refused; a zero result is given only for blank text.
  if (d == 0) return std::nullopt;
  return Value(d);
}

namespace {

struct TimeStyle {
  int style;
  bool seconds;
  bool colons;
  bool twelveHour;
};

constexpr TimeStyle kTimeStyles[] = {
    {1, false, true, false}, {2, false, false, false}, {3, false, true, true},
    {4, true, true, false},  {5, true, false, false},  {6, true, true, true},
};

const TimeStyle* timeStyle(int style) {
  for (const TimeStyle& s : kTimeStyles)
    if (s.style == style) return &s;
  return nullptr;
}

}  // namespace

bool knownTimeStyle(int style) {
  return timeStyle(style) != nullptr;
}

int timeWidth(int style) {
  const TimeStyle* s = timeStyle(style);
  if (!s) return 0;
  // Digits, then one colon without seconds or two with them, then two for AM/PM. Style 3 gives
  // 4+1+2 = 7, and style 6 gives 6+2+2 = 10.
  return (s->seconds ? 6 : 4) + (s->colons ? (s->seconds ? 2 : 1) : 0) + (s->twelveHour ? 2 : 0);
}

// No time (0) shows as blanks. Twelve-hour styles show 12 for midnight and noon hours.
std::string formatTime(int style, Time t) {
  const TimeStyle* s = timeStyle(style);
  if (!s) return {};
  // Zero, and any negative time, shows as blanks of the style width.
  if (t <= 0) return std::string(static_cast<size_t>(timeWidth(style)), ' ');
  int h = hoursOf(t) % 24;
  std::string suffix;
  if (s->twelveHour) {
    suffix = h < 12 ? "AM" : "PM";
    // Hour 0 becomes 12 AM and 12 stays 12 PM: 17:30 gives "05:30PM", and 0:05 gives "12:05AM".
    h %= 12;
    if (h == 0) h = 12;
  }
  const std::string sep = s->colons ? ":" : "";
  std::string out = twoDigits(h) + sep + twoDigits(minutesOf(t));
  if (s->seconds) out += sep + twoDigits(secondsOf(t));
  return out + suffix;
}

// Accepts "17:30", "5:30PM", "5:30 pm", "05:30:15AM", "1730" and "173015". Blank text is "no
// time" (0). Hours, minutes or seconds out of range are refused.
std::optional<Value> readTime(std::string_view typed) {
  std::string t = trimBlanks(typed);
  if (t.empty()) return Value(0);
  int meridiem = 0;  // 1 AM, 2 PM
  {
    std::string up;
    // Matching on an upper-case copy accepts "am" and "pm". The copy has the same length as t, so
    // the cut made on t removes exactly the suffix.
    for (char c : t) up.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    for (const char* m : {"AM", "PM", "A", "P"}) {
      const std::string ms(m);
      // The suffix must have something before it, so "PM" alone is not stripped and later fails to
      // read.
      if (up.size() > ms.size() && up.compare(up.size() - ms.size(), ms.size(), ms) == 0) {
        meridiem = ms[0] == 'A' ? 1 : 2;
        t = trimBlanks(t.substr(0, t.size() - ms.size()));
        break;
      }
    }
  }
  std::vector<std::string> parts;
  // Plain digits split from the right. "930" gives 9 and 30, "1730" gives 17 and 30, and six
  // digits give hours, minutes and seconds. One or two digits give an hour alone; five digits, or
  // more than six, are refused.
  if (allDigits(t)) {
    if (t.size() == 3 || t.size() == 4) {
      parts = {t.substr(0, t.size() - 2), t.substr(t.size() - 2)};
    } else if (t.size() == 6) {
      parts = {t.substr(0, 2), t.substr(2, 2), t.substr(4, 2)};
    } else if (t.size() <= 2) {
      parts = {t};
    } else {
      return std::nullopt;
    }
  } else {
    auto groups = digitGroups(t, ":.");
    if (!groups) return std::nullopt;
    parts = std::move(*groups);
  }
  // Only one to three groups of at most two digits each are read, so "1:2:3:4" and "123:00" are
  // refused.
  if (parts.empty() || parts.size() > 3) return std::nullopt;
  for (const std::string& p : parts)
    if (p.size() > 2) return std::nullopt;
  int h = toNumber(parts[0]);
  const int m = parts.size() > 1 ? toNumber(parts[1]) : 0;
  const int sec = parts.size() > 2 ? toNumber(parts[2]) : 0;
  if (m > 59 || sec > 59) return std::nullopt;
  if (meridiem != 0) {
    if (h < 1 || h > 12) return std::nullopt;
    // With AM/PM the hour must be 1..12. 12 maps to 0 and PM then adds 12, so "12:05 am" gives
    // hour 0 and "5:30PM" gives 17, while "13:00PM" was refused above.
    if (h == 12) h = 0;
    if (meridiem == 2) h += 12;
  } else if (h > 23) {
    return std::nullopt;
  }
  return Value(makeTime(h, m, sec));
}

}  // namespace rt::picture_codecs
