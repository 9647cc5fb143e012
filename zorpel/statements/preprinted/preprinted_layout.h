#pragma once
// What the statement layouts for pre-printed paper (forms A, B and C, and the form C mask) share:
// letter paper in Arial 10, the bands of a statement in print order, the three-line message band
// and the preset aging headings. Measures in thousandths of an inch.
// Thread-safety: pure functions, safe from any thread.

#include <array>
#include <string>
#include <vector>

#include "runtime/report/report_layout.h"

namespace zorpel {

// The aging headings as the paper's forms preset them (the run replaces them by its periods).
inline constexpr std::array<const char*, 4> kPresetAgingHeadings{"Over 30 Days", "Over 60 Days",
                                                                 "Over 90 Days", "Over 120 Days"};

// A letter-size layout in Arial 10 with its detail area at `body` and no bands yet.
rt::report::ReportLayout preprintedLayout(std::string jobName, rt::report::Rect body);

// The bands of a statement in print order: the page header, an empty spacer (52 high, as wide as
// the item line) before the item lines, the item line, the spacer after them, the message band
// and the totals band.
std::vector<rt::report::Band> statementBands(rt::report::Band header, rt::report::Band line,
                                             rt::report::Band message, rt::report::Band totals);

// Where one line of a block stands within its band: its top, and its width and height (0: as
// its text).
struct LinePlace {
  int y, w = 0, h = 0;
};

// Where a form's page header fields stand: the company block (name, two address lines, city,
// phones, website) at companyX, the statement date, the customer code, and the customer block
// (contact, then name, address, second address line and city, each addressW wide) at customerX.
struct HeaderPlaces {
  int companyX;
  std::array<LinePlace, 6> company;
  int dateX, dateY;
  int codeX, codeY;
  int customerX;
  int contactY;
  std::array<int, 4> addressY;
  int addressW;
};
// The page header fields every statement form on pre-printed paper has, at its places.
std::vector<rt::report::Control> headerFields(const HeaderPlaces& at);

// The message band (w by h) with the run's three message lines, each at x 135.
rt::report::Band messageBand(int w, int h, const std::array<LinePlace, 3>& lines);
// The message band forms B and C share.
rt::report::Band formBCMessageBand();

}  // namespace zorpel
