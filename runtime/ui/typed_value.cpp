#include "runtime/ui/typed_value.h"

#include <cctype>
#include <limits>
#include <stdexcept>

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/ui/refusal.h"

namespace rt::ui {

namespace {

std::string_view clipped(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The decimal places a typed number carries: the digits after its point, less trailing zeros
// (25.50 carries one place, and fits a picture of one).
int typedPlaces(const rt::Picture& picture, std::string_view typed) {
  const auto point = typed.find(picture.number().pointChar);
  if (point == std::string_view::npos) return 0;
  int places = 0, carried = 0;
  for (char c : typed.substr(point + 1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    ++places;
    if (c != '0') carried = places;
  }
  return carried;
}

// Whether text a number picture could not read is a number all the same, only with more digits
// than any amount holds: the user is told it is too large, not that it is no number.
bool numberTooLong(const rt::Picture& picture, std::string_view typed) {
  const auto& n = picture.number();
  int digits = 0, points = 0;
  for (char c : typed) {
    if (std::isdigit(static_cast<unsigned char>(c)))
      ++digits;
    else if (c == n.pointChar)
      ++points;
    else if (c != n.groupChar && c != ' ' && c != '-' && c != '+')
      return false;
  }
  return points <= 1 && digits > std::numeric_limits<long long>::digits10;
}

// Whether the picture shows the number, rather than filling its width with '#'.
bool pictureShows(const rt::Picture& picture, const rt::Value& v) {
  const std::string shown = picture.format(v);
  return shown.empty() || shown.find_first_not_of('#') != std::string::npos;
}

// Why the variable refuses a number it cannot hold: a negative one whose size it could hold is
// refused for its sign, any other for its size.
std::string notHeldRefusal(std::string_view typed, const rt::Value& v, const Binding& variable) {
  if (v.isNumeric() && v.toDecimal().sign() < 0 && variable.holds(rt::Value(-v.toDecimal())))
    return negativeRefusal(typed);
  return beyondVariableRefusal(typed);
}

}  // namespace

std::optional<rt::Value> readTypedValue(std::string_view typed, std::string_view picture,
                                        const Binding& variable, std::optional<TypedRange> range,
                                        std::string& why) {
  std::optional<rt::Value> v = rt::Value(std::string(typed));
  const rt::Picture pic = picture.empty() ? rt::Picture() : rt::Picture::parse(picture);
  const bool number = !picture.empty() && pic.kind() == rt::Picture::Kind::Number;
  if (!picture.empty()) {
    const bool text = pic.kind() == rt::Picture::Kind::String;
    if (text && pic.width() > 0 && static_cast<int>(rt::charLength(clipped(typed))) > pic.width()) {
      why = unreadableRefusal(pic, typed);
      return std::nullopt;
    }
    try {
      v = pic.deformat(typed);
    } catch (const std::overflow_error&) {
      v.reset();  // more digits than a decimal holds: told below
    }
    if (!v) {
      why = number && numberTooLong(pic, typed) ? beyondVariableRefusal(typed)
                                                : unreadableRefusal(pic, typed);
      return std::nullopt;
    }
    if (number && typedPlaces(pic, typed) > pic.number().places) {
      why = tooManyPlacesRefusal(typed, pic.number().places);
      return std::nullopt;
    }
  }
  if (variable.chars > 0 &&
      static_cast<int>(rt::charLength(clipped(v->toString()))) > variable.chars) {
    why = longerThanRefusal(typed, variable.chars);
    return std::nullopt;
  }
  if (!variable.holds(*v)) {
    why = notHeldRefusal(typed, *v, variable);
    return std::nullopt;
  }
  // A number its picture would show as "#####" is as much too large as one its variable cannot
  // hold: a check number of nine digits takes no tenth.
  if (number && !pictureShows(pic, *v)) {
    why = beyondVariableRefusal(typed);
    return std::nullopt;
  }
  if (range && (v->toInt() < range->low || v->toInt() > range->high)) {
    why = outOfRangeRefusal(typed, static_cast<int>(range->low), static_cast<int>(range->high));
    return std::nullopt;
  }
  return v;
}

}  // namespace rt::ui
