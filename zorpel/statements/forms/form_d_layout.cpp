/*
 * Builds the form D statement layout as a list of bands. The page header holds a logo slot, the
 * company lines, the title, the date and account boxes, the customer's address, a remittance line
 * and the column-heading bar. A form band draws the frame, column lines, type legend, amount-due
 * box and aging cells. Spacer, item-line and message bands follow, and a totals band is pinned
 * near the foot of the page. FormDVariant moves the date column and the message lines for the
 * e-mail copy; FormDControls::resolve finds the controls the printer changes, and fitLogo scales a
 * picture into the logo box.
 */
#include "zorpel/statements/forms/form_d_layout.h"

#include <cstdint>

#include "runtime/report/layout_controls.h"
#include "zorpel/statements/forms/form_printer.h"

namespace zorpel {

using namespace rt::report;
using rt::Font;

// Against the defaults, the job name changes, the date column moves from 1146 to 1135, and the
// message lines sit closer together: tops 83, 219 and 365 with height 133, instead of 83, 239 and
// 396 with height 200.
FormDVariant emailFormDVariant() {
  FormDVariant v;
  v.jobName = "A/R Statements Form C";
  v.dateColumnX = 1135;
  v.messageY = {83, 219, 365};
  v.messageLineHeight = 133;
  return v;
}

// Each control is looked up by its band and its name. If a control is renamed or moved out of
// pageHeader or message, this lookup fails.
FormDControls FormDControls::resolve(const ReportLayout& layout) {
  FormDControls c;
  c.logo = layout.handle(kStatementHeader, kFormDLogo);
  for (size_t i = 0; i < kFormDCompanyLines.size(); ++i)
    c.companyLines[i] = layout.handle(kStatementHeader, kFormDCompanyLines[i]);
  for (size_t i = 0; i < kFormDMessageBacks.size(); ++i)
    c.messageBacks[i] = layout.handle(kStatementMessage, kFormDMessageBacks[i]);
  return c;
}

LogoSize fitLogo(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // scale = min(1000 / w, 800 / h); compared without division: 1000 * h <= 800 * w.
  const int64_t W = w, H = h;
  // For a 2000 by 1000 picture, 1,000,000 <= 1,600,000, so it prints 1000 by 1000 * 1000 / 2000 =
  // 500. A 500 by 800 picture fails the test (800,000 > 400,000) and prints 500 * 800 / 800 = 500
  // by 800. The 64-bit copies keep these products from overflowing int.
  if (1000 * H <= 800 * W) return {1000, static_cast<int>(H * 1000 / W)};
  return {static_cast<int>(W * 800 / H), 800};
}

namespace {

// The lighter grey fills the caption boxes and the amount-due box; the darker grey fills the
// column-heading bar.
constexpr Color kGrey = 0x00D9D9D9u;
constexpr Color kBarGrey = 0x00C0C0C0u;
constexpr int kLine = 167;  // one line of Arial 10

// The bold Arial of the form's captions.
Control boldCaption(std::string shown, Rect at, Justify justify, double points) {
  return caption(std::move(shown), at, justify).inFont(arial(points, true));
}

// Column boundaries from the left margin; the form band stands 11 left of the margin.
constexpr std::array<int, 5> kColumnLines{1000, 1900, 2500, 4900, 6150};
// The header band starts at page x 490 and the form band at 479. Column lines are therefore drawn
// at x + 11 in the form band, and the header bar starts at -11, so that both line up with the
// detail bands.
constexpr int kFormOffset = 11;
constexpr int kFormWidth = 7542;
constexpr int kBarTop = 3333;  // the column-heading bar, in header and form coordinates
// In form coordinates, the column lines run from the bar top at 3333 down to the legend rule at
// 8720. The legend fills 8720 to 9020, the aging headings fill 9020 to 9270, and the amounts sit
// below them down to the frame bottom at 9750.
constexpr int kLegendTop = 8720;
constexpr int kLegendBottom = 9020;
constexpr int kAgingCaptionBottom = 9270;
constexpr int kFormHeight = 9750;

Band pageHeader() {
  Band b = pageHeaderBand(kStatementHeader, {490, 500, 7530, 3583});
  // The logo starts hidden with no size. The form D printer sets its size and shows it only when a
  // named picture can be read and drawn.
  b.controls.push_back(image(kFormDLogo, {156, 104, 0, 0}).startHidden());
  const std::array<const char*, 6> companyPictures{"@s40", "@s30", "@s30", "@s50", "@s40", "@s49"};
  for (size_t i = 0; i < kFormDCompanyLines.size(); ++i) {
    // Line i stands at 104 + i * 167, so the sixth line (i = 5) stands at 939.
    const int y = 104 + static_cast<int>(i) * kLine;
    Control entry =
        field(kFormDCompanyLines[i], {kFormDCompanyX, y, 3400, 190}, companyPictures[i]);
    if (i == 0) entry.inFont(arial(10, true));
    b.controls.push_back(entry);
  }
  b.controls.push_back(field("?Title", {4700, 104, 2700, 300}, Justify::Center)
                           .showing("STATEMENT")
                           .inFont(arial(16, true)));
  // Date and account number, each a caption box over a value box.
  b.controls.push_back(box({4700, 560, 1200, 230}, kGrey));
  b.controls.push_back(boldCaption("DATE", {4700, 580, 1200, 190}, Justify::Center, 9));
  b.controls.push_back(box({4700, 790, 1200, 250}));
  b.controls.push_back(field("MOD:StatementDate", {4700, 820, 1200, 190}, "@d1", Justify::Center));
  b.controls.push_back(box({5900, 560, 1500, 230}, kGrey));
  b.controls.push_back(boldCaption("ACCOUNT NUMBER", {5900, 580, 1500, 190}, Justify::Center, 9));
  b.controls.push_back(box({5900, 790, 1500, 250}));
  b.controls.push_back(field("ARCUS:CustCode", {5900, 820, 1500, 190}, "@s9", Justify::Center));
  // Customer block.
  const std::array<const char*, 5> customer{"LOC:CONTACT", "ARCUS:CustName", "ARCUS:BillAddress1",
                                            "LOC:CUSTBILL2", "LOC:CUSTBILLCITYST"};
  // Five lines, 167 apart from y 1650; the last one is at 1650 + 4 * 167 = 2318.
  for (size_t i = 0; i < customer.size(); ++i)
    b.controls.push_back(
        field(customer[i], {500, 1650 + static_cast<int>(i) * kLine, 3500, 190}, "@s30"));
  // Remittance field.
  b.controls.push_back(boldCaption("$", {4700, 2010, 150, 230}, Justify::Left, 12));
  b.controls.push_back(rule({4900, 2230, 2500, 0}));
  b.controls.push_back(boldCaption("AMOUNT REMITTED", {4900, 2260, 2500, 170}, Justify::Center, 8));
  // Column-heading bar; its separators are the form band's column lines.
  b.controls.push_back(box({-kFormOffset, kBarTop, kFormWidth, 250}, kBarGrey));
  const std::array<std::pair<const char*, int>, 6> headings{{{"REFERENCE", 94},
                                                             {"DATE", 1219},
                                                             {"CODE", 1969},
                                                             {"DESCRIPTION", 3021},
                                                             {"AMOUNT", 5375},
                                                             {"BALANCE", 6583}}};
  for (const auto& [name, x] : headings)
    b.controls.push_back(boldCaption(name, {x, kBarTop + 35, 0, 190}, Justify::Left, 10));
  return b;
}

Band frame() {
  Band b = formBand(kFormDForm, {479, 500, kFormWidth, kFormHeight});
  b.controls.push_back(box({0, 0, kFormWidth, kFormHeight}));
  // Each line is 8720 - 3333 = 5387 long and ends at the legend rule.
  for (int x : kColumnLines)
    b.controls.push_back(rule({x + kFormOffset, kBarTop, 0, kLegendTop - kBarTop}));
  b.controls.push_back(rule({0, kLegendTop, kFormWidth, 0}));
  // Legend of the type letters.
  b.controls.push_back(boldCaption("CODES", {60, kLegendTop + 80, 650, 190}, Justify::Left, 9));
  const Font small = arial(8);
  const std::array<std::tuple<const char*, int, int>, 6> codes{{{"C - CR MEMO", 800, 25},
                                                                {"D - DB MEMO", 2000, 25},
                                                                {"P - PAYMENT", 3300, 25},
                                                                {"I - INVOICE", 800, 160},
                                                                {"A - DISCOUNT ALLOWED", 2000, 160},
                                                                {"F - FINANCE CHARGE", 3500, 160}}};
  for (const auto& [code, x, dy] : codes)
    b.controls.push_back(caption(code, {x, kLegendTop + dy, 0, 150}).inFont(small));
  // Amount due: a grey caption box with an arrow pointing at the amount.
  const int dueX = kColumnLines[3] + kFormOffset;
  b.controls.push_back(box(
      {dueX, kLegendTop, kColumnLines[4] - kColumnLines[3], kLegendBottom - kLegendTop}, kGrey));
  b.controls.push_back(
      boldCaption("AMOUNT DUE", {dueX + 40, kLegendTop + 60, 950, 190}, Justify::Left, 9));
  b.controls.push_back(caption("u", {dueX + 1030, kLegendTop + 45, 180, 220})
                           .inFont(Font{.face = "Wingdings 3", .points = 12}));
  b.controls.push_back(rule({0, kLegendBottom, kFormWidth, 0}));
  // Aging cells: headings over amounts.
  const int cell = kFormWidth / 4;
  for (int i = 0; i < 4; ++i) {
    const int x = i * cell;
    if (i > 0) b.controls.push_back(rule({x, kLegendBottom, 0, kFormHeight - kLegendBottom}));
    // The day counts are only starting text. Because the headings are fields rather than captions,
    // they can be given other text at run time.
    const char* preset[] = {"30 Days", "60 Days", "90 Days", "120 Days"};
    b.controls.push_back(
        field(kStatementAgingHeadings[i], {x, kLegendBottom + 50, cell, 190}, Justify::Center)
            .showing(preset[i])
            .inFont(arial(9, true)));
  }
  b.controls.push_back(rule({0, kAgingCaptionBottom, kFormWidth, 0}));
  return b;
}

// An empty band 52 high that surrounds a customer's item lines.
Band spacer(const char* name) {
  return detailBand(name, 7530, 52);
}

// Each item takes one 167-high row; the variant moves only the date column.
Band detail(const FormDVariant& v) {
  return detailBand(
      kStatementLine, 7530, kLine,
      {field("DQ:INVOICE", {146, 0, 646, kLine}, "@s8"),
       field("DQ:TRANSDATE", {v.dateColumnX, 0, 700, kLine}, "@d1"),
       field("LOC:ALPHATRANSTYPE", {1958, 0, 292, kLine}, "@s1", Justify::Center),
       field("DQ:REFERENCE", {2781, 0, 2050, kLine}, "@s20"),
       field("DQ:TRANSACTIONAMOUNT", {4969, 0, 1100, kLine}, "@n-16.2", Justify::Right),
       field("DQ:INVOICEBALANCE", {6208, 0, 1250, kLine}, "@N-16.2", Justify::Right)});
}

Band message(const FormDVariant& v) {
  Band b = detailBand(kStatementMessage, 7530, 600);
  // Each strip reaches down to the next line, so that no piece of a column line shows between
  // two message lines, and spans every column line, leaving the frame alone.
  const int stripLeft = kColumnLines.front() - 100;
  const int stripWidth = kColumnLines.back() + 100 - stripLeft;
  for (int i = 0; i < 3; ++i) {
    // With the defaults, the strips run 83–239, 239–396 and 396–596. The last one is one line high
    // because no line follows it, which keeps it inside the band's 600.
    const int bottom = i < 2 ? v.messageY[i + 1] : v.messageY[i] + v.messageLineHeight;
    b.controls.push_back(box({stripLeft, v.messageY[i], stripWidth, bottom - v.messageY[i]}, kWhite)
                             .named(kFormDMessageBacks[i])
                             .withPenColor(kNoColor)
                             .startHidden());
  }
  const char* names[] = {"NAMEADDRPRT2LINE1", "NAMEADDRPRT2LINE2", "NAMEADDRPRT2LINE3"};
  for (int i = 0; i < 3; ++i)
    b.controls.push_back(field(names[i], {146, v.messageY[i], 6000, v.messageLineHeight}, "@s50"));
  return b;
}

Band totals() {
  // The band is pinned at page y 9198 however many items a customer has. The aging amounts land at
  // 9198 + 771 = 9969, inside the aging cells, which span page y 9770 to 10250.
  Band b = pinnedBand(kStatementTotals, {500, 9198, 7500, 1000});
  b.controls.push_back(field("LOC:CUSTDUETOTAL", {6177, 104, 1300, 190}, "@n-16.2", Justify::Right)
                           .inFont(arial(10, true)));
  const std::array<int, 4> agingX{281, 2229, 4156, 6083};
  for (int i = 0; i < 4; ++i)
    b.controls.push_back(field("LOC:AGINGAMOUNT_" + std::to_string(i + 1),
                               {agingX[i], 771, 1400, 190}, "@n-17.2B", Justify::Right));
  return b;
}

}  // namespace

ReportLayout formDLayout(const FormDVariant& v) {
  ReportLayout l;
  l.jobName = v.jobName;
  // The page is 8.5 by 11 inches. The detail bands flow from y 4063 to 9230, which ends near the
  // legend rule at page y 9220.
  l.page = {0, 0, 8500, 11000};
  l.body = {490, 4063, 7530, 5167};
  l.font = arial(10);
  // The header comes first, then the drawn form, then the detail bands in the order a statement
  // prints them, and last the pinned totals.
  l.bands = {pageHeader(),
             frame(),
             spacer(kStatementCustomerBefore),
             detail(v),
             spacer(kStatementCustomerAfter),
             message(v),
             totals()};
  return l;
}

}  // namespace zorpel
