#include "zorpel/statements/forms/form_d_layout.h"

#include <cstdint>

#include "zorpel/statements/forms/form_printer.h"

namespace zorpel {

using namespace rt::report;
using rt::Font;

FormDVariant emailFormDVariant() {
  FormDVariant v;
  v.jobName = "A/R Statements Form C";
  v.dateColumnX = 1135;
  v.messageY = {83, 219, 365};
  v.messageLineHeight = 133;
  return v;
}

LogoSize fitLogo(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // scale = min(1000 / w, 800 / h); compared without division: 1000 * h <= 800 * w.
  const int64_t W = w, H = h;
  if (1000 * H <= 800 * W) return {1000, static_cast<int>(H * 1000 / W)};
  return {static_cast<int>(W * 800 / H), 800};
}

namespace {

constexpr Color kGrey = 0x00D9D9D9u;
constexpr Color kBarGrey = 0x00C0C0C0u;
constexpr int kLine = 167;  // one line of Arial 10

Font arial(double points, bool bold = false) {
  Font f;
  f.face = "Arial";
  f.points = points;
  f.bold = bold;
  return f;
}

Control text(std::string name, Rect at, std::string shown = "", Justify justify = Justify::Left,
             std::optional<Font> font = std::nullopt) {
  Control c;
  c.name = std::move(name);
  c.kind = ControlKind::String;
  c.at = at;
  c.text = std::move(shown);
  c.justify = justify;
  c.font = std::move(font);
  return c;
}

// A field the printer fills through its display picture.
Control field(std::string name, std::string picture, Rect at, Justify justify = Justify::Left,
              std::optional<Font> font = std::nullopt) {
  Control c = text(std::move(name), at, "", justify, std::move(font));
  c.picture = std::move(picture);
  return c;
}

Control caption(std::string shown, Rect at, Justify justify = Justify::Left, double points = 10) {
  return text("", at, std::move(shown), justify, arial(points, true));
}

Control line(Rect at, int pen = 10) {
  Control c;
  c.kind = ControlKind::Line;
  c.at = at;
  c.penWidth = pen;
  return c;
}

Control box(Rect at, Color fill = kNoColor) {
  Control c;
  c.kind = ControlKind::Box;
  c.at = at;
  c.fillColor = fill;
  return c;
}

// Column boundaries from the left margin; the form band stands 11 left of the margin.
constexpr std::array<int, 5> kColumnLines{1000, 1900, 2500, 4900, 6150};
constexpr int kFormOffset = 11;
constexpr int kFormWidth = 7542;
constexpr int kBarTop = 3333;  // the column-heading bar, in header and form coordinates
constexpr int kLegendTop = 8720;
constexpr int kLegendBottom = 9020;
constexpr int kAgingCaptionBottom = 9270;
constexpr int kFormHeight = 9750;

Band pageHeader() {
  Band b{.name = kStatementHeader, .kind = BandKind::PageHeader, .at = {490, 500, 7530, 3583}};
  Control logo;
  logo.name = kFormDLogo;
  logo.kind = ControlKind::Image;
  logo.at = {156, 104, 0, 0};
  logo.hidden = true;
  b.controls.push_back(logo);
  const std::array<const char*, 6> companyPictures{"@s40", "@s30", "@s30", "@s50", "@s40", "@s49"};
  for (size_t i = 0; i < kFormDCompanyLines.size(); ++i) {
    const int y = 104 + static_cast<int>(i) * kLine;
    b.controls.push_back(field(kFormDCompanyLines[i], companyPictures[i],
                               {kFormDCompanyX, y, 3400, 190}, Justify::Left,
                               i == 0 ? std::optional(arial(10, true)) : std::nullopt));
  }
  b.controls.push_back(
      text("?Title", {4700, 104, 2700, 300}, "STATEMENT", Justify::Center, arial(16, true)));
  // Date and account number, each a caption box over a value box.
  b.controls.push_back(box({4700, 560, 1200, 230}, kGrey));
  b.controls.push_back(caption("DATE", {4700, 580, 1200, 190}, Justify::Center, 9));
  b.controls.push_back(box({4700, 790, 1200, 250}));
  b.controls.push_back(field("MOD:StatementDate", "@d1", {4700, 820, 1200, 190}, Justify::Center));
  b.controls.push_back(box({5900, 560, 1500, 230}, kGrey));
  b.controls.push_back(caption("ACCOUNT NUMBER", {5900, 580, 1500, 190}, Justify::Center, 9));
  b.controls.push_back(box({5900, 790, 1500, 250}));
  b.controls.push_back(field("ARCUS:CustCode", "@s9", {5900, 820, 1500, 190}, Justify::Center));
  // Customer block.
  const std::array<const char*, 5> customer{"LOC:CONTACT", "ARCUS:CustName", "ARCUS:BillAddress1",
                                            "LOC:CUSTBILL2", "LOC:CUSTBILLCITYST"};
  for (size_t i = 0; i < customer.size(); ++i)
    b.controls.push_back(
        field(customer[i], "@s30", {500, 1650 + static_cast<int>(i) * kLine, 3500, 190}));
  // Remittance field.
  b.controls.push_back(caption("$", {4700, 2010, 150, 230}, Justify::Left, 12));
  b.controls.push_back(line({4900, 2230, 2500, 0}));
  b.controls.push_back(caption("AMOUNT REMITTED", {4900, 2260, 2500, 170}, Justify::Center, 8));
  // Column-heading bar; its separators are the form band's column lines.
  b.controls.push_back(box({-kFormOffset, kBarTop, kFormWidth, 250}, kBarGrey));
  const std::array<std::pair<const char*, int>, 6> headings{{{"REFERENCE", 94},
                                                             {"DATE", 1219},
                                                             {"CODE", 1969},
                                                             {"DESCRIPTION", 3021},
                                                             {"AMOUNT", 5375},
                                                             {"BALANCE", 6583}}};
  for (const auto& [name, x] : headings)
    b.controls.push_back(caption(name, {x, kBarTop + 35, 0, 190}));
  return b;
}

Band formBand() {
  Band b{.name = kFormDForm, .kind = BandKind::Form, .at = {479, 500, kFormWidth, kFormHeight}};
  b.controls.push_back(box({0, 0, kFormWidth, kFormHeight}));
  for (int x : kColumnLines)
    b.controls.push_back(line({x + kFormOffset, kBarTop, 0, kLegendTop - kBarTop}));
  b.controls.push_back(line({0, kLegendTop, kFormWidth, 0}));
  // Legend of the type letters.
  b.controls.push_back(caption("CODES", {60, kLegendTop + 80, 650, 190}, Justify::Left, 9));
  const Font small = arial(8);
  const std::array<std::tuple<const char*, int, int>, 6> codes{{{"C - CR MEMO", 800, 25},
                                                                {"D - DB MEMO", 2000, 25},
                                                                {"P - PAYMENT", 3300, 25},
                                                                {"I - INVOICE", 800, 160},
                                                                {"A - DISCOUNT ALLOWED", 2000, 160},
                                                                {"F - FINANCE CHARGE", 3500, 160}}};
  for (const auto& [code, x, dy] : codes)
    b.controls.push_back(text("", {x, kLegendTop + dy, 0, 150}, code, Justify::Left, small));
  // Amount due: a grey caption box with an arrow pointing at the amount.
  const int dueX = kColumnLines[3] + kFormOffset;
  b.controls.push_back(box(
      {dueX, kLegendTop, kColumnLines[4] - kColumnLines[3], kLegendBottom - kLegendTop}, kGrey));
  b.controls.push_back(
      caption("AMOUNT DUE", {dueX + 40, kLegendTop + 60, 950, 190}, Justify::Left, 9));
  Control arrow = text("", {dueX + 1030, kLegendTop + 45, 180, 220}, "u", Justify::Left);
  arrow.font = Font{.face = "Wingdings 3", .points = 12};
  b.controls.push_back(arrow);
  b.controls.push_back(line({0, kLegendBottom, kFormWidth, 0}));
  // Aging cells: headings over amounts.
  const int cell = kFormWidth / 4;
  for (int i = 0; i < 4; ++i) {
    const int x = i * cell;
    if (i > 0) b.controls.push_back(line({x, kLegendBottom, 0, kFormHeight - kLegendBottom}));
    const char* preset[] = {"30 Days", "60 Days", "90 Days", "120 Days"};
    b.controls.push_back(text(kStatementAgingHeadings[i], {x, kLegendBottom + 50, cell, 190},
                              preset[i], Justify::Center, arial(9, true)));
  }
  b.controls.push_back(line({0, kAgingCaptionBottom, kFormWidth, 0}));
  return b;
}

Band spacer(const char* name) {
  return Band{.name = name, .kind = BandKind::Detail, .at = {0, 0, 7530, 52}};
}

Band detail(const FormDVariant& v) {
  Band b{.name = kStatementLine, .kind = BandKind::Detail, .at = {0, 0, 7530, kLine}};
  b.controls = {
      field("DQ:INVOICE", "@s8", {146, 0, 646, kLine}),
      field("DQ:TRANSDATE", "@d1", {v.dateColumnX, 0, 700, kLine}),
      field("LOC:ALPHATRANSTYPE", "@s1", {1958, 0, 292, kLine}, Justify::Center),
      field("DQ:REFERENCE", "@s20", {2781, 0, 2050, kLine}),
      field("DQ:TRANSACTIONAMOUNT", "@n-16.2", {4969, 0, 1100, kLine}, Justify::Right),
      field("DQ:INVOICEBALANCE", "@N-16.2", {6208, 0, 1250, kLine}, Justify::Right),
  };
  return b;
}

Band message(const FormDVariant& v) {
  Band b{.name = kStatementMessage, .kind = BandKind::Detail, .at = {0, 0, 7530, 600}};
  // Each strip reaches down to the next line, so that no piece of a column line shows between
  // two message lines, and spans every column line, leaving the frame alone.
  const int stripLeft = kColumnLines.front() - 100;
  const int stripWidth = kColumnLines.back() + 100 - stripLeft;
  for (int i = 0; i < 3; ++i) {
    const int bottom = i < 2 ? v.messageY[i + 1] : v.messageY[i] + v.messageLineHeight;
    Control strip = box({stripLeft, v.messageY[i], stripWidth, bottom - v.messageY[i]}, kWhite);
    strip.name = kFormDMessageBacks[i];
    strip.penColor = kNoColor;
    strip.hidden = true;
    b.controls.push_back(strip);
  }
  const char* names[] = {"NAMEADDRPRT2LINE1", "NAMEADDRPRT2LINE2", "NAMEADDRPRT2LINE3"};
  for (int i = 0; i < 3; ++i)
    b.controls.push_back(field(names[i], "@s50", {146, v.messageY[i], 6000, v.messageLineHeight}));
  return b;
}

Band totals() {
  Band b{.name = kStatementTotals, .kind = BandKind::Detail, .at = {0, 0, 7500, 1000}};
  b.fixedAt = Rect{500, 9198, 7500, 1000};
  b.controls.push_back(field("LOC:CUSTDUETOTAL", "@n-16.2", {6177, 104, 1300, 190}, Justify::Right,
                             arial(10, true)));
  const std::array<int, 4> agingX{281, 2229, 4156, 6083};
  for (int i = 0; i < 4; ++i)
    b.controls.push_back(field("LOC:AGINGAMOUNT_" + std::to_string(i + 1), "@n-17.2B",
                               {agingX[i], 771, 1400, 190}, Justify::Right));
  return b;
}

}  // namespace

ReportLayout formDLayout(const FormDVariant& v) {
  ReportLayout l;
  l.jobName = v.jobName;
  l.page = {0, 0, 8500, 11000};
  l.body = {490, 4063, 7530, 5167};
  l.font = arial(10);
  l.bands = {pageHeader(),
             formBand(),
             spacer(kStatementCustomerBefore),
             detail(v),
             spacer(kStatementCustomerAfter),
             message(v),
             totals()};
  return l;
}

}  // namespace zorpel
