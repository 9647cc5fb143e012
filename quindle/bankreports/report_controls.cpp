/*
 * Builds the report controls the bank report layouts share: plain fields, captions and rules, the
 * run stamp, and the page header that stacks the stamp, company, title, description and a rule
 * inside one band 850 high. shown formats a value through a picture and strips the picture's
 * padding.
 */
#include "quindle/bankreports/report_controls.h"

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"

namespace quindle::layout {

using namespace rt::report;

rt::FontSpec arial(double points, bool bold) {
  rt::FontSpec f;
  f.face = "Arial";
  f.points = points;
  f.bold = bold;
  return f;
}

Control field(std::string name, Rect at, Justify justify, ControlKind kind) {
  Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.at = at;
  c.justify = justify;
  return c;
}

Control caption(std::string shown, Rect at, Justify justify) {
  Control c;
  c.at = at;
  c.text = std::move(shown);
  c.justify = justify;
  return c;
}

Control rule(Rect at, int pen) {
  Control c;
  c.kind = ControlKind::Line;
  c.at = at;
  c.penWidth = pen;
  return c;
}

// Two rows 170 high: date, then time, at x 0 with their values from x 400, and the page caption at
// 6600 with the number right-justified in 7000 to 7500, so it ends at the header's 7500 width.
void addRunStamp(Band& band) {
  band.controls.push_back(caption("Date:", {0, 0, 0, 170}));
  Control date = field("?RunDate", {400, 0, 800, 170}, Justify::Left, ControlKind::RunDate);
  date.picture = "@d1";
  band.controls.push_back(date);
  band.controls.push_back(caption("Time:", {0, 170, 0, 170}));
  Control time = field("?RunTime", {400, 170, 800, 170}, Justify::Left, ControlKind::RunTime);
  time.picture = "@t3";
  band.controls.push_back(time);
  band.controls.push_back(caption("Page:", {6600, 0, 0, 170}));
  band.controls.push_back(field("?PageNumber", {7000, 0, 500, 170}, Justify::Right, ControlKind::PageNumber));
}

// Any position, justification and font the caller gave the title are replaced. The rows run from
// the stamp at 0 to 340, title at 360, description at 600 and rule at 820, all inside the band's
// 850 height.
Band bankPageHeader(const std::string& company, Control title) {
  Band header{.name = "header", .kind = BandKind::PageHeader, .at = {500, 300, 7500, 850}};
  addRunStamp(header);
  header.controls.push_back(field(company, {1500, 0, 4500, 170}, Justify::Center));
  title.at = {0, 360, 7500, 220};
  title.justify = Justify::Center;
  title.font = arial(11, true);
  header.controls.push_back(std::move(title));
  header.controls.push_back(field("LOC:DESCRIPTION", {0, 600, 7500, 170}, Justify::Center));
  header.controls.push_back(rule({0, 820, 7500, 0}));
  return header;
}

std::string shown(const char* picture, const rt::Value& v) {
  return rt::clip(rt::leftJustify(rt::Picture::parse(picture).format(v)));
}

}  // namespace quindle::layout
