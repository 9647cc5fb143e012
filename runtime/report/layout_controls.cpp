/*
 * Builds the Control and Band values that report layouts are written with. Each free builder
 * starts from a default Control or Band through ofKind or bandOf and sets only its own members,
 * and the Control member functions each set one more member and return the same control, so
 * settings chain onto any builder. Detail and group bands are always placed at the origin with
 * only a width and height, while page header, footer and form bands keep the full rectangle given.
 */
#include "runtime/report/layout_controls.h"

namespace rt::report {

namespace {

// Every control builder starts here, so members a builder does not set keep their defaults.
Control ofKind(ControlKind kind, Rect at) {
  Control c;
  c.kind = kind;
  c.at = at;
  return c;
}

// Band counterpart of ofKind; the name and controls are moved in rather than copied.
Band bandOf(std::string name, BandKind kind, Rect at, std::vector<Control> controls) {
  Band b;
  b.name = std::move(name);
  b.kind = kind;
  b.at = at;
  b.controls = std::move(controls);
  return b;
}

}  // namespace

Control& Control::named(std::string controlName) {
  name = std::move(controlName);
  return *this;
}

Control& Control::showing(std::string shown) {
  text = std::move(shown);
  return *this;
}

Control& Control::withPicture(std::string displayPicture) {
  picture = std::move(displayPicture);
  return *this;
}

Control& Control::aligned(Justify how) {
  justify = how;
  return *this;
}

// Also switches the justification to Decimal, so an earlier aligned() call is overridden; a later
// aligned() in turn replaces Decimal but leaves decimalOffset set.
Control& Control::decimalAt(int offset) {
  justify = Justify::Decimal;
  decimalOffset = offset;
  return *this;
}

Control& Control::inFont(Font f) {
  font = std::move(f);
  return *this;
}

Control& Control::withPen(int width) {
  penWidth = width;
  return *this;
}

Control& Control::withPenColor(Color color) {
  penColor = color;
  return *this;
}

Control& Control::filledWith(Color color) {
  fillColor = color;
  return *this;
}

Control& Control::startHidden() {
  hidden = true;
  return *this;
}

// Sets both the kept-picture id and how it fits; the id is expected to come from keepImage.
Control& Control::withImage(std::string keptImage, ImageFit how) {
  image = std::move(keptImage);
  fit = how;
  return *this;
}

Font arial(double points, bool bold, bool underline) {
  Font f;
  f.face = "Arial";
  f.points = points;
  f.bold = bold;
  f.underline = underline;
  return f;
}

// A caption has text but no name, while field below has a name and no text.
Control caption(std::string text, Rect at, Justify justify) {
  Control c = ofKind(ControlKind::String, at);
  c.text = std::move(text);
  c.justify = justify;
  return c;
}

Control field(std::string name, Rect at, Justify justify) {
  Control c = ofKind(ControlKind::String, at);
  c.name = std::move(name);
  c.justify = justify;
  return c;
}

// Builds on the plain field overload, so the two differ only in the picture.
Control field(std::string name, Rect at, std::string picture, Justify justify) {
  Control c = field(std::move(name), at, justify);
  c.picture = std::move(picture);
  return c;
}

Control textBlock(std::string name, Rect at) {
  Control c = ofKind(ControlKind::TextBlock, at);
  c.name = std::move(name);
  return c;
}

Control rule(Rect at, int penWidth) {
  Control c = ofKind(ControlKind::Line, at);
  c.penWidth = penWidth;
  return c;
}

Control box(Rect at, Color fill) {
  Control c = ofKind(ControlKind::Box, at);
  c.fillColor = fill;
  return c;
}

Control groupBox(std::string text, Rect at) {
  Control c = ofKind(ControlKind::GroupBox, at);
  c.text = std::move(text);
  return c;
}

Control image(std::string name, Rect at) {
  Control c = ofKind(ControlKind::Image, at);
  c.name = std::move(name);
  return c;
}

Control pageNumber(Rect at) {
  return ofKind(ControlKind::PageNumber, at);
}
Control runDate(Rect at) {
  return ofKind(ControlKind::RunDate, at);
}
Control runTime(Rect at) {
  return ofKind(ControlKind::RunTime, at);
}

Band pageHeaderBand(std::string name, Rect at, std::vector<Control> controls) {
  return bandOf(std::move(name), BandKind::PageHeader, at, std::move(controls));
}

Band pageFooterBand(std::string name, Rect at, std::vector<Control> controls) {
  return bandOf(std::move(name), BandKind::PageFooter, at, std::move(controls));
}

Band formBand(std::string name, Rect at, std::vector<Control> controls) {
  return bandOf(std::move(name), BandKind::Form, at, std::move(controls));
}

// Flowing bands get x and y 0; only the width and height given are kept.
Band detailBand(std::string name, int w, int h, std::vector<Control> controls) {
  return bandOf(std::move(name), BandKind::Detail, {0, 0, w, h}, std::move(controls));
}

Band groupHeaderBand(std::string name, int w, int h, std::vector<Control> controls) {
  return bandOf(std::move(name), BandKind::GroupHeader, {0, 0, w, h}, std::move(controls));
}

Band groupFooterBand(std::string name, int w, int h, std::vector<Control> controls) {
  return bandOf(std::move(name), BandKind::GroupFooter, {0, 0, w, h}, std::move(controls));
}

// A detail band with the rectangle's size whose fixedAt holds the full position: a Rect of {100,
// 200, 5000, 300} gives a 5000 by 300 band fixed at (100, 200).
Band pinnedBand(std::string name, Rect at, std::vector<Control> controls) {
  Band b = detailBand(std::move(name), at.w, at.h, std::move(controls));
  b.fixedAt = at;
  return b;
}

}  // namespace rt::report
