/*
 * Builds the detail check register's layout in four bands: a page header, a check block, a
 * subtotal and the report totals. The check block holds the check's amounts down the left, then
 * earnings and deductions boxes of kTableRows rows and a departments box. The totals bands hold a
 * column of totals and the same two boxes. Every box comes from one helper fed an aggregate of
 * positions. withRates adds a rate column to the check block's earnings only, moves the boxes
 * right and brings the departments box in beside the check's amounts.
 */
#include "travune/layouts/detail_register_layout.h"

#include <string>

#include "runtime/report/layout_controls.h"
#include "travune/layouts/line_folding.h"
#include "travune/layouts/register_bands.h"

namespace travune {

using namespace bands;
using rt::report::Band;

namespace {

// One check's amounts down the left of its block; the name's cell is nameW wide.
void checkColumn(Band& b, int nameW) {
  // Positions are fixed. LOC:TYPE spans 1323 to 2354 beside the check number, and the state, local
  // and EIC captions are fields the register fills rather than fixed captions.
  b.controls.insert(b.controls.end(), {caption("Check #:", 94, 271),
                                       field("PACH:CheckNo", "n09B", 615, 271),
                                       field("LOC:TYPE", "s15", 1323, 271, 1031),
                                       caption("Employee ID:", 94, 510),
                                       field("PACH:EmpID", "s9", 792, 510),
                                       caption("Name:", 94, 750),
                                       field("LOC:LASTFIRST", "s44", 460, 750, nameW),
                                       caption("Payroll:", 94, 969),
                                       field("PACH:PayrollID", "s3", 552, 969),
                                       caption("Department:", 94, 1177),
                                       field("PACH:MainDeptID", "s4", 802, 1177),
                                       caption("Pay Period:", 94, 1396),
                                       field("PACH:PeriodEndDate", "D1", 688, 1396),
                                       caption("Issue Date:", 94, 1625),
                                       field("PACH:CheckIssueDate", "D1", 677, 1625),
                                       caption("Gross Pay:", 94, 2010),
                                       field("PACH:GrossAmount", "N-15.2", 802, 2010),
                                       caption("Deductions:", 94, 2240),
                                       field("LOC:DEDTOT", "n-12.2", 958, 2240),
                                       caption("Social Sec:", 94, 2469),
                                       field("PACH:SSFICAAmount", "n-15.2", 802, 2469),
                                       caption("Medicare:", 94, 2698),
                                       field("LOC:MEDICARE", "n-15.2", 802, 2698),
                                       caption("Federal Tax:", 94, 2927),
                                       field("PACH:FWTAmount", "n-15.2", 802, 2927),
                                       field("LOC:STATETITLE", "s13", 94, 3156),
                                       field("PACH:SWTAmount", "N-12.2", 958, 3156),
                                       field("LOC:LOCALTITLE", "s13", 94, 3385),
                                       field("PACH:LWTAmount", "N-12.2", 958, 3385),
                                       field("LOC:EICTITLE", "s9", 94, 3656),
                                       field("PACH:EICAmount", "N-12.2B", 958, 3656),
                                       caption("Net Pay:", 94, 4104),
                                       field("PACH:NetAmount", "N-12.2", 958, 4104)});
}

// Amounts end this far inside their box's right border.
constexpr int kInsideBox = 60;

struct EarningsBox {
  int x, y, w;
  int headY, hoursHeadX, amountHeadX;
  int rowY0, titleX, hoursX, amountX;
  const char* hoursPicture;
  int ruleX, ruleW, totalsCaptionX, totalsY, hoursTotalX;
  const char* hoursTotalPicture;
  int rateHeadX = 0, rateX = 0;  // the rate column, when shown
};

void earnings(Band& b, const EarningsBox& e) {
  // Amount cells stretch from amountX to kInsideBox inside the box's right border. For the check
  // block without rates, that is 2708 + 2115 - 60 - 4010 = 753.
  const int amountW = e.x + e.w - kInsideBox - e.amountX;
  b.controls.push_back(groupBox("Earnings", e.x, e.y, e.w, 4063));
  b.controls.push_back(caption("Hours", e.hoursHeadX, e.headY));
  b.controls.push_back(caption("Amount", e.amountHeadX, e.headY));
  // A rateX of 0 means no rate column. That is the default for aggregates that stop before
  // rateHeadX.
  if (e.rateX) b.controls.push_back(caption("Rate", e.rateHeadX, e.headY, 312));
  for (int i = 1; i <= kTableRows; ++i) {
    const int y = rowY(e.rowY0, i);
    b.controls.push_back(
        field(numbered("LOC:EARNING_", i), "s12", e.titleX, y, e.hoursX - e.titleX));
    b.controls.push_back(field(numbered("LOC:HRS_", i), e.hoursPicture, e.hoursX, y));
    if (e.rateX)
      b.controls.push_back(field(numbered("LOC:EARNRATE_", i), "N14.5B", e.rateX, y, 760));
    b.controls.push_back(field(numbered("LOC:EARNINGAMT_", i), "n-13.2B", e.amountX, y, amountW));
  }
  b.controls.push_back(rule(e.ruleX, e.totalsY - 32, e.ruleW));
  b.controls.push_back(caption("Totals:", e.totalsCaptionX, e.totalsY));
  b.controls.push_back(field("LOC:HRSTOT", e.hoursTotalPicture, e.hoursTotalX, e.totalsY));
  b.controls.push_back(field("LOC:EARNTOT", "n-13.2", e.amountX, e.totalsY, amountW));
}

struct DeductionsBox {
  int x, y, w;
  int amountHeadX, headY;
  int rowY0, titleX, amountX;
  int totalCaptionX, totalY;
};

void deductions(Band& b, const DeductionsBox& d) {
  // The same right-edge rule as the earnings box: 4927 + 1771 - 60 - 5906 = 732 in the check block
  // without rates.
  const int amountW = d.x + d.w - kInsideBox - d.amountX;
  b.controls.push_back(groupBox("Deductions", d.x, d.y, d.w, 4063));
  b.controls.push_back(caption("Amount", d.amountHeadX, d.headY));
  for (int i = 1; i <= kTableRows; ++i) {
    const int y = rowY(d.rowY0, i);
    b.controls.push_back(
        field(numbered("LOC:DEDUCT_", i), "s12", d.titleX, y, d.amountX - d.titleX));
    b.controls.push_back(field(numbered("LOC:DEDUCTAMT_", i), "n-12.2B", d.amountX, y, amountW));
  }
  // The rule over the total starts 21 right of the amount cells and stands 42 above the total
  // line.
  b.controls.push_back(rule(d.amountX + 21, d.totalY - 42, 719));
  b.controls.push_back(caption("Total:", d.totalCaptionX, d.totalY));
  b.controls.push_back(field("LOC:DEDTOT", "n-12.2", d.amountX, d.totalY, amountW));
}

void departments(Band& b, int x, int y, int headX, int headY, int rowY0, int deptX, int pctX) {
  // The box is narrower only at x 6813, in the check block without rates, where 6813 + 1010 ends
  // at 7823 inside the band's 7969. Elsewhere it is 1115 wide.
  b.controls.push_back(groupBox("Departments", x, y, x == 6813 ? 1010 : 1115, 2146));
  b.controls.push_back(caption("PerCent", headX, headY));
  for (int i = 1; i <= kDepartmentRows; ++i) {
    const int ry = rowY(rowY0, i);
    b.controls.push_back(field(numbered("LOC:DEPT_", i), "s4", deptX, ry, pctX - deptX));
    b.controls.push_back(field(numbered("LOC:DEPTPC_", i), "n-8.3B", pctX, ry));
  }
}

// The amounts of a subtotal (x 146 / 948) or of the report totals (x 219 / 979).
void totalsColumn(Band& b, bool report) {
  // Control names join LOC:, a stem and SUB or TOTAL, as in LOC:GROSSSUB and LOC:GROSSTOTAL. The
  // report's lines stand higher and a little to the right of a subtotal's, with Net Pay at 4083 in
  // both.
  const int cx = report ? 219 : 146, vx = report ? 979 : 948;
  const char* s = report ? "TOTAL" : "SUB";
  auto name = [&](const char* stem) { return std::string("LOC:") + stem + s; };
  const int ys[] = {report ? 1156 : 1396, report ? 1375 : 1635, report ? 1604 : 1865,
                    report ? 1833 : 2094, report ? 2063 : 2323, report ? 2292 : 2552,
                    report ? 2521 : 2781, report ? 2792 : 3052};
  b.controls.insert(
      b.controls.end(),
      {caption("Gross Pay:", cx, ys[0]), field(name("GROSS"), "n-14.2", vx, ys[0]),
       caption("Deductions:", cx, ys[1]), field(name("DED"), "n-14.2", vx, ys[1]),
       caption("Social Sec:", cx, ys[2]), field(name("SS"), "n-14.2", vx, ys[2]),
       caption("Medicare:", cx, ys[3]), field(name("MED"), "n-14.2", vx, ys[3]),
       caption("Federal Tax:", cx, ys[4]), field(name("FWT"), "n-14.2", vx, ys[4]),
       caption("State Tax:", cx, ys[5]), field(name("SWT"), "n-14.2", vx, ys[5]),
       caption("Local Tax:", cx, ys[6]), field(name("LWT"), "n-14.2", vx, ys[6]),
       field("LOC:EICTITLE", "s9", cx, ys[7]), field(name("EIC"), "n-14.2B", vx, ys[7]),
       caption("Net Pay:", cx, 4083), field(name("NET"), "n-14.2", vx, 4083)});
}

}  // namespace

rt::report::ReportLayout detailRegisterLayout(bool withRates) {
  const Band header = pageHeader(
      {260, 500, 7969, 781},
      withRates ? "Detail Check Register With Earnings Rates" : "Detail Check Register", 906, 229);

  Band detail = rt::report::detailBand("DETAIL", 7969, 4500);
  detail.controls.push_back(rule(42, 42, 7885));
  // The name reaches to the earnings box beside it (a border's distance before it).
  checkColumn(detail, withRates ? 3104 - 20 - 460 : 2238);
  // With rates the boxes shift right (earnings at 3104, deductions at 5979) and the departments
  // box moves in at 1927, 2135. Without rates it stands at the right edge, at 6813.
  if (withRates) {
    // Values in EarningsBox order: box x, y and width; heading y; hours and amount heading x;
    // first row y; title, hours and amount x; hours picture; rule x and width; totals caption x
    // and y; hours total x and picture; then rate heading x and rate x.
    earnings(detail, {3104, 219, 2812, 323, 4073, 5271, 490, 3156, 3906, 5021, "n7.2B", 3906, 1950,
                      3469, 4062, 3906, "N7.2", 4687, 4312});
    // Values in DeductionsBox order: box x, y and width; amount heading x; heading y; first row y;
    // title and amount x; total caption x; and total y.
    deductions(detail, {5979, 219, 1854, 7208, 323, 490, 6052, 6958, 6583, 4062});
    departments(detail, 1927, 2135, 2458, 2240, 2406, 1990, 2385);
  } else {
    earnings(detail, {2708, 260, 2115, 365, 3677, 4271, 531, 2760, 3510, 4010, "n7.2B", 3593, 1156,
                      3073, 4104, 3510, "N7.2"});
    deductions(detail, {4927, 260, 1771, 6156, 365, 531, 5000, 5906, 5531, 4104});
    departments(detail, 6813, 260, 7344, 365, 531, 6875, 7271);
  }

  // The assignment comes first because it replaces the controls. totalsColumn and the boxes then
  // append to them.
  Band subtotal = rt::report::detailBand("SUBTOTAL", 7969, 4365);
  subtotal.controls = {rule(42, 21, 7885), field("LOC:SUBTITLE", "s25", 146, 281, 1760),
                       caption("TOTAL CHECKS:", 146, 500),
                       field("LOC:CHECKCNTSUB", "N6", 1000, 500),
                       field("LOC:VOIDTITLE", "s20", 146, 729)};
  totalsColumn(subtotal, false);
  if (withRates) {
    // Subtotal and report totals earnings pass no rate fields, so they never have a rate column.
    // detail_register.cpp resolves their rows without rates to match.
    earnings(subtotal, {3104, 240, 2812, 344, 4354, 5177, 510, 3198, 4135, 4875, "N_9.2B", 4073,
                        1330, 3583, 4083, 4073, "N10.2"});
    deductions(subtotal, {5979, 260, 1854, 7198, 365, 531, 6042, 6948, 6573, 4104});
  } else {
    earnings(subtotal, {2521, 240, 2323, 344, 3688, 4281, 510, 2615, 3458, 4021, "N_9.2B", 3396,
                        1330, 3000, 4083, 3396, "N10.2"});
    deductions(subtotal, {4927, 240, 1771, 6146, 344, 510, 4990, 5896, 5521, 4083});
  }

  // The report band sets its own title caption where the subtotal has LOC:SUBTITLE, and its count
  // is LOC:CHECKCNT rather than LOC:CHECKCNTSUB.
  Band totals = rt::report::detailBand("TOTALS", 7969, 4365);
  totals.controls = {rule(21, 62, 7925), caption("REPORT TOTALS", 219, 292, 1188),
                     caption("TOTAL CHECKS:", 219, 510), field("LOC:CHECKCNT", "n6", 1063, 510),
                     field("LOC:VOIDTITLE", "s20", 219, 729)};
  totalsColumn(totals, true);
  // The report totals band has one layout for both variants.
  earnings(totals, {2510, 240, 2323, 344, 3448, 4042, 510, 2604, 3417, 4010, "N_9.2B", 3395, 1330,
                    2844, 4083, 3385, "n10.2"});
  deductions(totals, {4927, 240, 1771, 6104, 344, 510, 4990, 5854, 5479, 4083});

  // The band names DETAIL, SUBTOTAL and TOTALS are the ones the register's handles look up.
  return registerLayout("Check Register Detail Report", {260, 1281, 7969, 9219},
                        {header, detail, subtotal, totals});
}

}  // namespace travune
