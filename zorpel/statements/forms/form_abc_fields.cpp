/*
 * Builds numeric report controls whose width can come from their picture, and sets a field's text
 * by formatting a value through that field's own picture, with the spaces around the result
 * removed.
 */
#include "zorpel/statements/forms/form_abc_fields.h"

#include "runtime/core/picture.h"

namespace zorpel {

using rt::report::Control;
using rt::report::Justify;

namespace {

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

Control numberField(std::string name, int x, int y, std::string picture, int w, int h) {
  Control c = rt::report::field(std::move(name), {x, y, w, h}, std::move(picture), Justify::Right);
  // A width of 0 lets the picture decide: if the parsed picture's width() is 12, the field is 12 *
  // 77 = 924 thousandths wide.
  if (c.at.w == 0) c.at.w = rt::Picture::parse(c.picture).width() * kArial10DigitWidth;
  return c;
}

void fillField(rt::report::Report& report, std::string_view name, const rt::Value& value) {
  fillField(report.control(name), value);
}

void fillField(Control& field, const rt::Value& value) {
  field.text = trimmed(rt::format(value, field.picture));
}

}  // namespace zorpel
