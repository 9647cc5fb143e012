/*
 * Builds the register's printed form from three bands: a page header, one line per check and the
 * total lines. It also resolves the handles that the printer fills on those bands. The header
 * carries the company, the title, four heading lines and the shaded column heads. The check line
 * repeats each column at the same x positions as those heads. RegisterControls looks up every
 * field by the band and field names written here, so the two must change together.
 */
#include "quindle/register/register_report_layout.h"

#include "quindle/report_controls.h"

namespace quindle {

using namespace rt::report;
using namespace quindle::layout;

namespace {

// Height of one check line; every cell of the check line uses it, so changing it changes the line
// spacing.
constexpr int kLine = 150;
// Columns: check number, bank account, date, type, payee, payee name, net amount, status. Each
// holds its longest value of ordinary mixed-case text in Arial 8 (nine digits, a text of 15, the
// date, a text of 8, a text of 9, a name of 40, an amount of 14 positions right-aligned, a text of
// 8); the name's cell reaches to a blank and a half before the widest amount.
constexpr int kNumberX = 120, kBankX = 760, kDateX = 1680, kTypeX = 2200, kPayeeX = 2780,
              kNameX = 3370, kAmountX = 6120, kAmountW = 800, kStatusX = 7000;
// With the values above this is 6120 - 45 - 3370 = 2705 wide, ending 45 short of the amount cell.
constexpr int kNameW = kAmountX - 45 - kNameX;

Band header() {
  // The header rectangle starts at 500 and is 1438 tall, so it ends at 1938, where the body set in
  // combinedRegisterLayout begins.
  Band b = pageHeaderBand(kRegisterHeader, {500, 500, 7500, 1438});
  addRunStamp(b);
  b.controls.push_back(field("MUL:DESCRIP", {1500, 0, 4500, 170}, Justify::Center));
  b.controls.push_back(caption("Accounts Payable/Payroll Check Register Report",
                               {0, 360, 7500, 230}, Justify::Center)
                           .inFont(arial(11, true)));
  b.controls.push_back(field("LOC:TITLE4", {0, 600, 7500, 170}, Justify::Center));
  b.controls.push_back(field("LOC:TITLE3", {0, 770, 7500, 170}, Justify::Center));
  b.controls.push_back(field("LOC:TITLE2", {0, 940, 7500, 170}, Justify::Center));
  b.controls.push_back(field("LOC:TITLE1", {0, 1110, 7500, 170}, Justify::Center));
  // A grey fill without an outline behind the column heads, with the rule drawn at 1270 just above
  // it.
  b.controls.push_back(box({0, 1280, 7500, 150}, 0x00D3D3D3).withPenColor(kNoColor));
  b.controls.push_back(rule({0, 1270, 7500, 0}));
  const std::pair<const char*, int> heads[] = {
      {"Check #", kNumberX}, {"Bank Account", kBankX}, {"Date", kDateX},    {"Type", kTypeX},
      {"Payee", kPayeeX},    {"Payee Name", kNameX},   {"Status", kStatusX}};
  for (auto [text, x] : heads) b.controls.push_back(caption(text, {x, 1280, 0, 150}));
  // The head uses the same x, width and right alignment as the amount cells, so it lines up with
  // the figures below it.
  b.controls.push_back(caption("Net Amount", {kAmountX, 1280, kAmountW, 150}, Justify::Right));
  return b;
}

Band checkLine() {
  // Each cell runs from its column's x to the next column's x. The star cell sits in the 120
  // before the check number, and the status cell reaches the right edge at 7500.
  return detailBand(kRegisterLine, 7500, kLine,
                    {
                        field("LOC:MISSING", {0, 0, 100, kLine}),
                        field("LOC:CHECKNUMBER", {kNumberX, 0, kBankX - kNumberX, kLine}),
                        field("LOC:BANKACCT", {kBankX, 0, kDateX - kBankX, kLine}),
                        field("LOC:CHECKDATE", {kDateX, 0, kTypeX - kDateX, kLine}),
                        field("LOC:CHECKTYPE", {kTypeX, 0, kPayeeX - kTypeX, kLine}),
                        field("LOC:PAYEECODE", {kPayeeX, 0, kNameX - kPayeeX, kLine}),
                        field("LOC:NAME", {kNameX, 0, kNameW, kLine}),
                        field("LOC:NETAMOUNT", {kAmountX, 0, kAmountW, kLine}, Justify::Right),
                        field("LOC:CHECKSTATUS", {kStatusX, 0, 7500 - kStatusX, kLine}),
                    });
}

Band totalLine() {
  // A 400-tall band: a rule near the top, then the legend at the left, the title, and the total
  // right-aligned in the amount column.
  return detailBand(
      kRegisterTotal, 7500, 400,
      {
          rule({0, 60, 7500, 0}),
          field("LOC:ASTMESSAGE", {0, 150, 1800, 170}),
          field("LOC:TOTALTITLE", {3000, 150, 2000, 170}),
          field("LOC:PRINTREPORTTOTAL", {kAmountX, 150, kAmountW, 170}, Justify::Right),
      });
}

}  // namespace

ReportLayout combinedRegisterLayout() {
  ReportLayout l;
  l.jobName = "Bank Rec Check Register Report";
  l.page = {0, 0, 8500, 11000};
  // 1938 + 8542 = 10480, leaving 520 below the body on the 11000-tall page.
  l.body = {500, 1938, 7500, 8542};
  l.font = arial(8);
  l.bands = {header(), checkLine(), totalLine()};
  return l;
}

// Each handle is found by the band name and the field name exactly as written in header(),
// checkLine() and totalLine().
RegisterControls::RegisterControls(const ReportLayout& l)
    : company(l.handle(kRegisterHeader, "MUL:DESCRIP")),
      title1(l.handle(kRegisterHeader, "LOC:TITLE1")),
      title2(l.handle(kRegisterHeader, "LOC:TITLE2")),
      title3(l.handle(kRegisterHeader, "LOC:TITLE3")),
      title4(l.handle(kRegisterHeader, "LOC:TITLE4")),
      missing(l.handle(kRegisterLine, "LOC:MISSING")),
      checkNumber(l.handle(kRegisterLine, "LOC:CHECKNUMBER")),
      bankAccount(l.handle(kRegisterLine, "LOC:BANKACCT")),
      checkDate(l.handle(kRegisterLine, "LOC:CHECKDATE")),
      checkType(l.handle(kRegisterLine, "LOC:CHECKTYPE")),
      payeeCode(l.handle(kRegisterLine, "LOC:PAYEECODE")),
      name(l.handle(kRegisterLine, "LOC:NAME")),
      netAmount(l.handle(kRegisterLine, "LOC:NETAMOUNT")),
      checkStatus(l.handle(kRegisterLine, "LOC:CHECKSTATUS")),
      legend(l.handle(kRegisterTotal, "LOC:ASTMESSAGE")),
      totalTitle(l.handle(kRegisterTotal, "LOC:TOTALTITLE")),
      total(l.handle(kRegisterTotal, "LOC:PRINTREPORTTOTAL")) {}

}  // namespace quindle
