#include "zorpel/statements/forms/form_abc_fields.h"

#include "runtime/core/picture.h"

namespace zorpel {

using rt::report::Band;
using rt::report::BandKind;
using rt::report::Control;
using rt::report::ControlKind;
using rt::report::Justify;

namespace {

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

Control textField(std::string name, int x, int y, std::string picture, int w, int h) {
  Control c;
  c.name = std::move(name);
  c.kind = ControlKind::String;
  c.at = {x, y, w, h};
  c.picture = std::move(picture);
  return c;
}

Control numberField(std::string name, int x, int y, std::string picture, int w, int h) {
  Control c = textField(std::move(name), x, y, std::move(picture), w, h);
  if (c.at.w == 0) c.at.w = rt::Picture::parse(c.picture).width() * kArial10DigitWidth;
  c.justify = Justify::Right;
  return c;
}

Control fixedText(std::string name, std::string text, int x, int y, int w, int h, Justify justify) {
  Control c;
  c.name = std::move(name);
  c.kind = ControlKind::String;
  c.at = {x, y, w, h};
  c.text = std::move(text);
  c.justify = justify;
  return c;
}

Band flowBand(std::string name, int w, int h) {
  return Band{.name = std::move(name), .kind = BandKind::Detail, .at = {0, 0, w, h}};
}

Band pageHeaderBand(std::string name, int x, int y, int w, int h) {
  return Band{.name = std::move(name), .kind = BandKind::PageHeader, .at = {x, y, w, h}};
}

Band pinnedBand(std::string name, int x, int y, int w, int h) {
  Band b = flowBand(std::move(name), w, h);
  b.fixedAt = rt::report::Rect{x, y, w, h};
  return b;
}

void fillField(rt::report::Report& report, std::string_view name, const rt::Value& value) {
  Control& c = report.control(name);
  c.text = trimmed(rt::format(value, c.picture));
}

}  // namespace zorpel
