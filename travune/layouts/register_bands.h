#pragma once
// Small builders for the register layouts' bands (captions, fields, rules, boxes, table columns)
// and the writers the layouts fill them with: band values through their display pictures, and
// CSV lines whose fields are quoted, numbers formatted by picture and left-justified.
// Builders are pure; a BandWriter and a CsvLine are used by one run on one thread.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/report/report.h"
#include "runtime/report/report_layout.h"

namespace travune::bands {

using rt::report::Control;

// A fixed text at (x, y); width 0 is as wide as the text.
Control caption(std::string text, int x, int y, int w = 0, int h = 177);
// A value shown with a picture at (x, y): numbers right-aligned in the picture's width, texts
// and dates left-aligned (a text cell without a width takes its picture's characters at their
// widest; a text wider than its cell is cut inside the cell).
Control field(std::string name, std::string picture, int x, int y, int w = 0, int h = 177);
// The width of a text cell at x that ends a blank and a half before the widest value a
// right-aligned number cell (at nextX, nextW wide, showing `picture`) draws on the same line: the
// cell holds what fits before that value and is cut there.
int widthBefore(int x, int nextX, int nextW, std::string_view picture);
// The same for a text that ends in a colon, such as "State Tax OR:": a caption's value may follow
// close after its colon, so the cell reaches to where the widest value begins.
int captionWidthBefore(int x, int nextX, int nextW, std::string_view picture);
Control rule(int x, int y, int w);
Control groupBox(std::string text, int x, int y, int w, int h);
// A control name with its row number: numbered("LOC:DEPT_", 3) is "LOC:DEPT_3".
std::string numbered(std::string_view stem, int i);
// The y of table row n (from 1) of a 24-row table starting at y0: evenly 145.8 apart.
int rowY(int y0, int n);
// The page header band (HEADER at `at`) the six layouts share: date, time, page, company, the
// layout's title at (titleX, titleY), order and date titles, and a rule under them.
rt::report::Band pageHeader(rt::report::Rect at, std::string title, int titleX, int titleY);
// A register layout in Arial 8 whose detail bands flow in `body`.
rt::report::ReportLayout registerLayout(std::string jobName, rt::report::Rect body,
                                        std::vector<rt::report::Band> bands);

// Every control of that name in the band, for a value a band shows in more than one place;
// throws std::out_of_range when it has none.
std::vector<rt::report::ControlHandle> allHandles(const rt::report::ReportLayout& layout,
                                                  std::string_view band, std::string_view control);

// Fills controls of one band of a running report through handles resolved when its layout was
// built, and prints the band. A text stays within its picture's length and its cell's width.
class BandWriter {
 public:
  BandWriter(rt::report::Report& report, std::string band)
      : report_(report), band_(std::move(band)) {}
  void text(rt::report::ControlHandle control, std::string_view value);
  void value(rt::report::ControlHandle control,
             const rt::Value& value);  // with the control's picture
  void print() { report_.print(band_); }

 private:
  std::string fitted(const Control& c, const rt::report::Band& band, std::string text) const;

  rt::report::Report& report_;
  std::string band_;
};

// One CSV line: every field in double quotes, separated by commas, never cut.
class CsvLine {
 public:
  CsvLine& text(std::string_view value);  // clipped, embedded quotes doubled
  CsvLine& number(const rt::Value& value,
                  std::string_view picture);  // formatted, left-justified, clipped
  CsvLine& date(rt::Date value);              // mm/dd/yy, blank for no date
  const std::string& str() const { return line_; }

 private:
  void add(std::string_view quotedContent);
  std::string line_;
};

// A header line of quoted column titles.
std::string csvHeader(const std::vector<std::string>& titles);

}  // namespace travune::bands

namespace travune::bands {

// A table of 24 lines in four columns of six (entries 1-6, 7-12, 13-18, 19-24): for each column
// its x of the title, hours (0: none) and amount cells, and the y of the six lines.
struct GridTable {
  const char* titleStem;   // "LOC:EARNING_"
  const char* hoursStem;   // "LOC:HRS_" or nullptr
  const char* amountStem;  // "LOC:EARNINGAMT_"
  const char* titlePicture;
  const char* hoursPicture;
  const char* lastHoursPicture;  // the fourth column's hours
  const char* amountPicture;
  int titleX[4], hoursX[4], amountX[4];
  int y0, yStep;
  int amountWidth = 750;  // of each amount cell
};
void addGridTable(std::vector<Control>& controls, const GridTable& grid);

}  // namespace travune::bands
