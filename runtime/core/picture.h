#pragma once
// Display pictures: formatting values for the screen and reports, and reading typed text back.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/core_export.h"
#include "runtime/core/value.h"

namespace rt {

// A parsed display picture such as "@n-14.2", "@d2", "@t3", "@s30", "@P(###)###-####P",
// "@N-7.2~%~B" or "@e12.2". What the kinds show:
// - Number @n / @N (same): the width counts every character (sign, commas, point, literal text);
//   the value is rounded half away from zero to the places and right-aligned. '-' before the
//   width floats a minus before the digits, '-' after the places puts it after them, '(' ')'
//   encloses negatives; with no sign mark a negative still shows a leading minus. Commas group
//   the whole digits unless '_' is given or the width starts with '0' (zero fill: "@N09"); when
//   the commas would not leave room they are left out. '~text~' before or after the width adds
//   literal text ("~%~"); '$' adds a dollar sign. A final 'B' shows blanks for zero (once
//   rounded). A value that does not fit shows '#' across the width.
// - Date @d1 mm/dd/yy, @d2 mm/dd/yyyy, @d5 dd/mm/yy, @d6 dd/mm/yyyy, @d9 yy/mm/dd,
//   @d10 yyyy/mm/dd, @d11 yymmdd, @d12 yyyymmdd, with leading zeros. No date (0 or a day number
//   outside 1 Jan 1801 .. 31 Dec 9999) shows blanks, with or without 'B'. Typed dates accept the
//   parts with '/', '-', '.' or blanks between them, or six/eight digits run together; two-digit
//   years 00-49 are 2000-2049 and 50-99 are 1950-1999; impossible days are refused.
// - Time @t1 hh:mm, @t2 hhmm, @t3 hh:mmAM/PM, @t4 hh:mm:ss, @t5 hhmmss, @t6 hh:mm:ssAM/PM; no
//   time (0) shows blanks.
// - Pattern @P...P: each '#' takes a digit of the value (right-aligned, leading zeros), other
//   characters show as they stand; 'B' after the closing P blanks a zero. Reading takes the digits
//   typed and gives a whole number.
// - String @s<n>: the text cut or padded to n characters; reading keeps at most n characters.
// - Scientific @e<w>.<p>: mantissa with p places and exponent, e.g. "1.50e+03".
// Numbers read back from "1,234.50", "-1234.5", "1234.50-" or "(1234.50)" (literal text may be
// typed or left out); blank text reads as zero, anything else unreadable gives nullopt.
// Thread-safety: immutable after parse; safe to share between threads.
class RT_CORE_API Picture {
 public:
  enum class Kind { String, Number, CalendarDate, TimeOfDay, Pattern, Scientific };

  // The leading '@' is optional and case does not matter for the kind letter. Characters after a
  // complete picture are ignored. An unrecognised picture reads as a string picture of width 0,
  // which shows text as it is.
  static Picture parse(std::string_view text);

  Kind kind() const { return kind_; }
  int width() const { return width_; }  // characters the formatted value takes
  const std::string& text() const { return text_; }

  // A number that does not fit gives a run of '#' as wide as the picture.
  std::string format(const Value& v) const;
  // What a user typed into an entry with this picture; nullopt if it cannot be read.
  std::optional<Value> deformat(std::string_view typed) const;

  // Parsed parts (meaningful per kind).
  struct Number {
    int places = 0;
    bool leadingMinus = false;   // '-' before the width
    bool trailingMinus = false;  // '-' after the places
    bool parens = false;         // '(' ... ')': negative in parentheses
    bool blankWhenZero = false;  // 'B'
    bool zeroFill = false;       // leading '0' on the width
    bool grouping = true;        // commas; '_' turns them off
    char pointChar = '.';
    char groupChar = ',';
    std::string prefix;  // text from a leading ~...~
    std::string suffix;  // text from a trailing ~...~
  };

 private:
  Kind kind_ = Kind::String;
  int width_ = 0;
  std::string text_;
  int style_ = 0;               // date/time style number; scientific: places
  bool blankWhenZero_ = false;  // 'B' on date, time, pattern and scientific pictures
  Number number_;
  std::string pattern_;  // pattern pictures: the text between the P's

 public:
  const Number& number() const { return number_; }
  int style() const { return style_; }
  bool blankWhenZero() const {
    return kind_ == Kind::Number ? number_.blankWhenZero : blankWhenZero_;
  }
  const std::string& pattern() const { return pattern_; }
};

RT_CORE_API std::string format(const Value& v, std::string_view picture);
RT_CORE_API std::optional<Value> deformat(std::string_view text, std::string_view picture);

}  // namespace rt
