/*
 * Builds the one-sentence reasons given when an entry refuses typed text, and shows a reason in an
 * exclamation box with an OK button. Most builders quote what was typed after trimming the blanks
 * its picture pads it with. longerThanRefusal instead keeps leading blanks and adds the length.
 * unreadableRefusal picks its wording from the picture's kind, and for a date or time it adds a
 * sample formatted by that same picture.
 */
#include "runtime/ui/refusal.h"

#include "runtime/core/date_time.h"
#include "runtime/core/message_box.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"

namespace rt::ui {

namespace {

// A number, date or time as typed, without the blanks its picture pads it with.
std::string quoted(std::string_view typed) {
  const auto first = typed.find_first_not_of(' ');
  // Empty or all-blank text becomes an empty pair of quotes; without this check first would be
  // npos and the substr below would throw.
  if (first == std::string_view::npos) return "\"\"";
  const auto last = typed.find_last_not_of(' ');
  // For typed "  42 ", first is 2 and last is 3, so the two characters "42" are quoted.
  return rt::quotedValue(typed.substr(first, last - first + 1));
}

// A date or time as the picture shows it, for the user to type alike.
std::string example(const rt::Picture& picture, const rt::Value& v) {
  const std::string shown = picture.format(v);
  const auto first = shown.find_first_not_of(' ');
  // Only leading blanks are dropped, so a right-aligned picture still gives a sample from its
  // first character. A picture that formats to nothing but blanks gives an empty sample, which
  // typedLike turns into a plain full stop.
  return first == std::string::npos ? std::string() : shown.substr(first);
}

std::string typedLike(const std::string& sample) {
  return sample.empty() ? "." : "; type it like " + sample + ".";
}

}  // namespace

std::string unreadableRefusal(const rt::Picture& picture, std::string_view typed) {
  using Kind = rt::Picture::Kind;
  switch (picture.kind()) {
    case Kind::CalendarDate:
      return quoted(typed) + " is not a date" +
             typedLike(example(picture, rt::Value(rt::makeDate(12, 31, 2024))));
    case Kind::TimeOfDay:
      return quoted(typed) + " is not a time" +
             typedLike(example(picture, rt::Value(rt::makeTime(13, 45, 0))));
    case Kind::String:
      // For a string picture the reason is length, measured against the picture's width.
      return longerThanRefusal(typed, picture.width());
    case Kind::Number:
    case Kind::Pattern:
    case Kind::Scientific:
      // Number, pattern and scientific pictures leave the switch and share the number wording
      // below.
      break;
  }
  return quoted(typed) + " is not a number.";
}

std::string longerThanRefusal(std::string_view typed, int chars) {
  // Blanks in front are part of the text and count: they stay inside the quotes.
  return rt::quotedWithLength(rt::clip(typed)) + " is longer than " + std::to_string(chars) +
         " characters.";
}

std::string tooManyPlacesRefusal(std::string_view typed, int places) {
  return quoted(typed) + " has more than the " + std::to_string(places) + " decimal places kept.";
}

std::string beyondVariableRefusal(std::string_view typed) {
  return quoted(typed) + " is too large for this entry.";
}

std::string negativeRefusal(std::string_view typed) {
  return quoted(typed) + " is negative; this entry takes no negative numbers.";
}

std::string outOfRangeRefusal(std::string_view typed, int low, int high) {
  return quoted(typed) + " is not between " + std::to_string(low) + " and " + std::to_string(high) +
         ".";
}

void tellRefusal(const std::string& why) {
  if (why.empty()) return;
  rt::message(why, kRefusalTitle, rt::Icon::Exclamation, rt::Button::Ok);
}

}  // namespace rt::ui
