/*
 * Builds the form C statement layout and its alignment mask from fixed positions in thousandths of
 * an inch, and shifts either of them by the alignment offsets. formCLayout puts the page header,
 * item line, shared message band and totals band in statementBands' print order. formCMaskLayout
 * has only a header, a line and a totals band, with placeholder captions near the places of the
 * form's fields. alignFormC picks bands by name, so the same call shifts both layouts. It also
 * moves the shared detail area kBody up or down.
 */
#include "zorpel/statements/preprinted/form_c_layout.h"

#include <string>

#include "zorpel/statements/forms/form_abc_fields.h"
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/preprinted/preprinted_layout.h"

namespace zorpel {

using namespace rt::report;

namespace {

// The page header band's rectangle: each header control lands at this origin plus its own offset,
// e.g. the company name at x 490 + 156 = 646 and y 500 + 52 = 552.
constexpr int kHeaderX = 490, kHeaderY = 500, kHeaderW = 7500, kHeaderH = 3667;
// Item lines are 177 high, so on an unshifted page they stand 177 apart.
constexpr int kLineW = 8135, kLineH = 177;
// The totals band stands at a fixed y; the due total at offset 146 lands at 9198 + 146 = 9344.
constexpr int kTotalsY = 9198, kTotalsH = 1000;
// The detail area: x 240, top 4188, 4604 high. Below the 52-high opening spacer, 25 lines of 177
// reach 4477 and a 26th would pass 4604, so a page holds 25 item lines.
constexpr Rect kBody{240, 4188, 7760, 4604};
// Aging heading columns, shared by the form and the mask; they stand at 9198 + 438 = 9636 on the
// page.
constexpr std::array<int, 4> kHeadingX{344, 2281, 4229, 6240};
constexpr int kHeadingY = 438;
constexpr const char* kAmountMask = "9,999,999.99";
constexpr const char* kDateMask = "99/99/99";

// A text placeholder of `n` capital X's for the mask.
std::string xs(size_t n) {
  return std::string(n, 'X');
}

// The three company lines that give only a top take width and height 0, so they are sized to their
// text.
Band formHeader() {
  Band b = pageHeaderBand(kStatementHeader, {kHeaderX, kHeaderY, kHeaderW, kHeaderH});
  b.controls = headerFields(
      {.companyX = 156,
       .company = {{{52, 2979, 188}, {208, 2260, 188}, {375, 2250, 188}, {542}, {698}, {854}}},
       .dateX = 5979,
       .dateY = 760,
       .codeX = 5969,
       .codeY = 1292,
       .customerX = 583,
       .contactY = 1833,
       .addressY = {1979, 2125, 2271, 2417},
       .addressW = 3333});
  return b;
}

// Field x offsets are relative to the band, which flows at the detail area's x, so the invoice
// lands at 240 + 104 = 344.
Band formLine() {
  Band b = detailBand(kStatementLine, kLineW, kLineH);
  b.controls = {
      field("DQ:INVOICE", {104, 0, 0, 132}, "@s8"),
      field("DQ:TRANSDATE", {969, 0, 0, 132}, "@d1"),
      field("LOC:ALPHATRANSTYPE", {1938, 0, 292, 132}, "@s1"),
      field("DQ:REFERENCE", {2313, 0, 1542, 132}, "@s20"),
      numberField("DQ:TRANSACTIONAMOUNT", 4927, 0, "@n-17.2", 1300, 132),
      numberField("DQ:INVOICEBALANCE", 6594, 0, "@N-17.2", 0, 132),
  };
  return b;
}

Band formTotals() {
  Band b = pinnedBand(kStatementTotals, {0, kTotalsY, kLineW, kTotalsH});
  // Besides the due total, the four headings carry the names the run uses to replace the preset
  // texts.
  b.controls.push_back(numberField("LOC:CUSTDUETOTAL", 6667, 146, "@n-17.2"));
  for (size_t i = 0; i < 4; ++i)
    b.controls.push_back(caption(kPresetAgingHeadings[i], {kHeadingX[i], kHeadingY, 1108, 192})
                             .named(kStatementAgingHeadings[i]));
  // Bucket amount columns, relative to the band's x of 0; empty buckets are expected to print
  // nothing, not 0.00.
  const std::array<int, 4> amountX{281, 2229, 4156, 6188};
  for (size_t i = 0; i < 4; ++i)
    b.controls.push_back(
        numberField("LOC:AGINGAMOUNT_" + std::to_string(i + 1), amountX[i], 771, "@n-17.2B"));
  return b;
}

// Same band rectangle as the form header; the captions' "?" names differ from the form's field
// names, and some places differ a little (the date at 6042 rather than 5979).
Band maskHeader() {
  Band b = pageHeaderBand(kStatementHeader, {kHeaderX, kHeaderY, kHeaderW, kHeaderH});
  b.controls = {
      caption(xs(39), {156, 52, 2979, 188}).named("?CompanyName"),
      caption(xs(30), {156, 208, 0, 0}).named("?CompanyAddress1"),
      caption(xs(30), {156, 375, 0, 0}).named("?CompanyAddress2"),
      caption(xs(36), {156, 542, 0, 0}).named("?CompanyCity"),
      caption(kDateMask, {6042, 760, 0, 0}).named("?StatementDate"),
      caption(xs(7), {5969, 1292, 900, 0}).named("?CustCode"),
      caption(xs(27), {583, 1885, 2396, 208}).named("?CustName"),
      caption(xs(27), {583, 2063, 2250, 208}).named("?BillAddress1"),
      caption(xs(27), {583, 2240, 2250, 208}).named("?BillAddress2"),
      caption(xs(27), {583, 2417, 0, 0}).named("?BillCity"),
  };
  return b;
}

// The 25 mask lines print at the detail area's top, so the invoice placeholder lands at 344 and
// 4188.
Band maskLine() {
  Band b = detailBand(kStatementLine, kLineW, kLineH);
  b.controls = {
      caption(xs(8), {104, 0, 0, 0}).named("?Invoice"),
      caption(kDateMask, {1000, 0, 0, 0}).named("?TransDate"),
      caption(xs(1), {1938, 0, 292, 132}).named("?Type"),
      caption(xs(19), {2313, 0, 1542, 132}).named("?Reference"),
      // The amount column's digits end where the amount's do.
      caption(kAmountMask, {4927, 0, 1300, 132}, Justify::Right).named("?Amount"),
      caption(kAmountMask, {7010, 0, 0, 0}).named("?Balance"),
  };
  return b;
}

Band maskTotals() {
  Band b = pinnedBand(kStatementTotals, {0, kTotalsY, kLineW, kTotalsH});
  // Mask totals place each amount placeholder at a fixed x with no width, apart from the headings,
  // which match the form's.
  b.controls.push_back(caption(kAmountMask, {7073, 146, 0, 0}).named("?CustDueTotal"));
  for (size_t i = 0; i < 4; ++i)
    b.controls.push_back(caption(kPresetAgingHeadings[i], {kHeadingX[i], kHeadingY, 1108, 192})
                             .named(kStatementAgingHeadings[i]));
  const std::array<int, 4> amountX{469, 2396, 4365, 6417};
  for (size_t i = 0; i < 4; ++i)
    b.controls.push_back(caption(kAmountMask, {amountX[i], 771, 0, 0})
                             .named("?AgingAmount" + std::to_string(i + 1)));
  return b;
}

}  // namespace

// The job name is the one the previewer and printer report for the run.
ReportLayout formCLayout() {
  ReportLayout l = preprintedLayout("A/R Statements Form C", kBody);
  l.bands = statementBands(formHeader(), formLine(), formBCMessageBand(), formTotals());
  return l;
}

// No spacer or message band here, so the mask's item lines start right at the detail area's top
// rather than 52 below it.
ReportLayout formCMaskLayout() {
  ReportLayout l = preprintedLayout("A/R Statements Form C", kBody);
  l.bands = {maskHeader(), maskLine(), maskTotals()};
  return l;
}

// Worked example: colLeft -1 and lineUp 1 give dx -80 and dy 50.
void alignFormC(ReportLayout& layout, int colLeft, int lineUp) {
  // Only the unshifted case keeps the designed 177 line height: any other offset, even a purely
  // sideways one, sets lines to 125 apart.
  if (colLeft == 0 && lineUp == 0) return;
  const int dx = kAlignColumn * colLeft;
  const int dy = kAlignHalfLine * lineUp;
  for (Band& b : layout.bands) {
    // The page header has its own position, so it takes both offsets directly.
    if (b.name == kStatementHeader) {
      b.at.x += dx;
      b.at.y += dy;
    } else if (b.name == kStatementLine) {
      b.at.x += dx;
      b.at.h = kShiftedLineHeight;
    } else if (b.name == kStatementMessage) {
      b.at.x += dx;
    } else if (b.fixedAt) {
      b.fixedAt->x += dx;
      b.fixedAt->y += dy;
    }
  }
  // Bands flowing in the detail area stand where the flow puts them: moving the area moves each
  // of them down (or up) by the same offset.
  layout.body.y += dy;
}

}  // namespace zorpel
