#include "travune/layouts/register_bands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "common/csv_quote.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/report/layout_controls.h"
#include "runtime/report/text_wrap.h"

namespace travune::bands {

using rt::report::Justify;

namespace {

// About the width of one digit of Arial 8, in thousandths of an inch, and of its point and comma
// (a blank's width) and of any other sign a number shows (the minus).
constexpr int kCharWidth = 62;
constexpr int kPointWidth = 31;
constexpr int kSignWidth = 37;
// About the width of the widest letter of Arial 8 ("W"): a text cell the layout gives no width is
// as wide as its picture's characters at their widest, so only a width the layout chose cuts a
// text.
constexpr int kWidestCharWidth = 106;
// A text cut at its cell's edge ends this far inside it (about a blank and a half), so it never
// reads as one word with the text that follows the cell.
constexpr int kCutRoom = 45;
// The hours cell of a table line.
constexpr int kHoursWidth = 400;

// About the widest text a number picture draws in Arial 8: its longest value with sign,
// separators and decimals, each character at its width above.
int widestNumber(const rt::Picture& p) {
  int widest = 0;
  for (int digits = 1; digits <= 15; ++digits)
    for (const char* sign : {"", "-"}) {
      const std::optional<rt::Decimal> value =
          rt::Decimal::parse(sign + std::string(static_cast<size_t>(digits), '9') + ".99");
      const std::string shown = p.format(rt::Value(*value));
      if (shown.find('#') != std::string::npos) continue;
      int w = 0;
      for (char ch : shown)
        w += std::isdigit(static_cast<unsigned char>(ch)) ? kCharWidth
             : ch == ' '                                  ? 0
             : ch == '.' || ch == ','                     ? kPointWidth
                                                          : kSignWidth;
      widest = std::max(widest, w);
    }
  return widest;
}

std::string trimLeft(std::string s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

Control caption(std::string text, int x, int y, int w, int h) {
  return rt::report::caption(std::move(text), {x, y, w, h});
}

Control field(std::string name, std::string picture, int x, int y, int w, int h) {
  const rt::Picture p = rt::Picture::parse(picture);
  const Justify justify = p.kind() == rt::Picture::Kind::Number ? Justify::Right : Justify::Left;
  const int perChar = p.kind() == rt::Picture::Kind::String ? kWidestCharWidth : kCharWidth;
  const int width = w > 0 ? w : std::max(1, p.width()) * perChar;
  return rt::report::field(std::move(name), {x, y, width, h}, "@" + picture, justify);
}

int widthBefore(int x, int nextX, int nextW, std::string_view picture) {
  return captionWidthBefore(x, nextX, nextW, picture) - kCutRoom;
}

int captionWidthBefore(int x, int nextX, int nextW, std::string_view picture) {
  const rt::Picture p = rt::Picture::parse(std::string(picture));
  return nextX + nextW - widestNumber(p) - x;
}

Control rule(int x, int y, int w) {
  return rt::report::rule({x, y, w, 0});
}

Control groupBox(std::string text, int x, int y, int w, int h) {
  return rt::report::groupBox(std::move(text), {x, y, w, h});
}

std::string numbered(std::string_view stem, int i) {
  return std::string(stem) + std::to_string(i);
}

int rowY(int y0, int n) {
  return y0 + static_cast<int>(std::lround(145.8 * (n - 1)));
}

rt::report::Band pageHeader(rt::report::Rect at, std::string title, int titleX, int titleY) {
  const rt::Font heading = rt::report::arial(10, true);
  return rt::report::pageHeaderBand(
      "HEADER", at,
      {caption("Date:", 73, 42), rt::report::runDate({438, 42, 800, 177}).withPicture("@d1"),
       caption("Time:", 73, 219), rt::report::runTime({438, 219, 800, 177}).withPicture("@t3"),
       field("PACO:COMPANYNAME", "s36", 917, 42, 6260, 208)
           .aligned(Justify::Center)
           .inFont(heading),
       caption(std::move(title), titleX, titleY, 6260, 208)
           .aligned(Justify::Center)
           .inFont(heading),
       caption("Page:", 7219, 42),
       rt::report::pageNumber({7583, 42, 300, 177}).withPicture("@n4").aligned(Justify::Right),
       field("LOC:TITLE1", "s50", 73, 458, 3167), field("LOC:DATETITLE", "s38", 5833, 458, 2100),
       rule(21, 646, 7925)});
}

rt::report::ReportLayout registerLayout(std::string jobName, rt::report::Rect body,
                                        std::vector<rt::report::Band> bands) {
  rt::report::ReportLayout l;
  l.jobName = std::move(jobName);
  l.body = body;
  l.font = rt::report::arial(8);
  l.bands = std::move(bands);
  return l;
}

std::vector<rt::report::ControlHandle> allHandles(const rt::report::ReportLayout& layout,
                                                  std::string_view band, std::string_view control) {
  const rt::report::ControlHandle first = layout.handle(band, control);
  const std::vector<Control>& controls = layout.bands.at(static_cast<size_t>(first.band)).controls;
  std::vector<rt::report::ControlHandle> all;
  for (size_t i = static_cast<size_t>(first.control); i < controls.size(); ++i)
    if (controls[i].name == control) all.push_back({first.band, static_cast<int>(i)});
  return all;
}

// A text field shows as many characters as its picture holds ("s44": 44), and no more than its
// cell's width takes: a long name stops at the cell's edge instead of running into the next one.
std::string BandWriter::fitted(const Control& c, const rt::report::Band& band,
                               std::string text) const {
  if (!c.picture.empty()) {
    const rt::Picture p = rt::Picture::parse(c.picture);
    if (p.kind() == rt::Picture::Kind::String && p.width() > 0)
      text = rt::clip(rt::fit(text, static_cast<size_t>(p.width())));
  }
  if (c.at.w <= 0 || c.justify != Justify::Left) return text;
  const rt::Font& font = c.font ? *c.font : band.font ? *band.font : report_.layout().font;
  const auto measurer = rt::textMeasurer();
  if (measurer->width(text, font) <= c.at.w) return text;
  return rt::clip(rt::report::clipToWidth(text, c.at.w - kCutRoom, font, *measurer));
}

void BandWriter::text(rt::report::ControlHandle control, std::string_view value) {
  Control& c = report_.control(control);
  c.text = fitted(c, report_.layout().bands.at(static_cast<size_t>(control.band)), rt::clip(value));
}

void BandWriter::value(rt::report::ControlHandle control, const rt::Value& value) {
  Control& c = report_.control(control);
  rt::report::setValue(c, value, c.picture);
}

void CsvLine::add(std::string_view quotedContent) {
  if (!line_.empty()) line_ += ',';
  line_ += '"';
  line_ += quotedContent;
  line_ += '"';
}

CsvLine& CsvLine::text(std::string_view value) {
  add(rt::clip(cmn::EscapeCSVQuotes(value)));
  return *this;
}

CsvLine& CsvLine::number(const rt::Value& value, std::string_view picture) {
  add(rt::clip(trimLeft(rt::Picture::parse(picture).format(value))));
  return *this;
}

CsvLine& CsvLine::date(rt::Date value) {
  return number(rt::Value(value), "@d1");
}

std::string csvHeader(const std::vector<std::string>& titles) {
  CsvLine line;
  for (const std::string& t : titles) line.text(t);
  return line.str();
}

}  // namespace travune::bands

namespace travune::bands {

void addGridTable(std::vector<Control>& controls, const GridTable& g) {
  for (int col = 0; col < 4; ++col) {
    for (int line = 0; line < 6; ++line) {
      const int i = col * 6 + line + 1;
      const int y = g.y0 + line * g.yStep;
      // A title is cut a blank and a half before the widest hours (or amount) of its line.
      const int titleW =
          g.hoursStem ? widthBefore(g.titleX[col], g.hoursX[col], kHoursWidth,
                                    col == 3 ? g.lastHoursPicture : g.hoursPicture)
                      : widthBefore(g.titleX[col], g.amountX[col], g.amountWidth, g.amountPicture);
      controls.push_back(
          field(g.titleStem + std::to_string(i), g.titlePicture, g.titleX[col], y, titleW));
      if (g.hoursStem)
        controls.push_back(field(g.hoursStem + std::to_string(i),
                                 col == 3 ? g.lastHoursPicture : g.hoursPicture, g.hoursX[col], y,
                                 kHoursWidth));
      controls.push_back(field(g.amountStem + std::to_string(i), g.amountPicture, g.amountX[col], y,
                               g.amountWidth));
    }
  }
}

}  // namespace travune::bands
