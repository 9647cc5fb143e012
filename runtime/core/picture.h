#pragma once
// Display pictures: formatting values for the screen and reports, and reading typed text back.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/value.h"

namespace rt {

// A parsed display picture such as "@n-14.2", "@d2", "@t3", "@s30", "@P(###)###-####P",
// "@N-7.2~%~B" or "@e12.2". Thread-safety: immutable after parse; safe to share.
class Picture {
 public:
  enum class Kind { String, Number, Date, Time, Pattern, Scientific };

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
    std::string prefix;          // text from a leading ~...~
    std::string suffix;          // text from a trailing ~...~
  };

 private:
  Kind kind_ = Kind::String;
  int width_ = 0;
  std::string text_;
  int style_ = 0;               // date/time style number; scientific: places
  bool blankWhenZero_ = false;  // 'B' on date, time, pattern and scientific pictures
  Number number_;
  std::string pattern_;         // pattern pictures: the text between the P's

 public:
  const Number& number() const { return number_; }
  int style() const { return style_; }
  bool blankWhenZero() const { return kind_ == Kind::Number ? number_.blankWhenZero : blankWhenZero_; }
  const std::string& pattern() const { return pattern_; }
};

std::string format(const Value& v, std::string_view picture);
std::optional<Value> deformat(std::string_view text, std::string_view picture);

}  // namespace rt
