// PrintCheckRegisterDetEarnReport.
#include "travune/layouts/earnings_register.h"

#include <memory>

#include "runtime/report/layout_controls.h"
#include "travune/layouts/amount_lines_bands.h"
#include "travune/layouts/register_cells.h"
#include "travune/layouts/register_report.h"
#include "travune/layouts/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

using namespace bands;
using rt::report::Band;

namespace {

// The earnings box of a band: four columns of six lines under "Hours" and "Amount" headings.
void earningsBox(Band& b, int boxX, int boxY, int boxH, int headY, int y0, const char* titlePicture,
                 const char* hoursPicture, const char* lastHoursPicture) {
  // The box width depends on boxX. The check band passes 52 and gets 7875. The totals bands pass
  // 21 and get 7917.
  b.controls.push_back(groupBox("Earnings", boxX, boxY, boxX == 52 ? 7875 : 7917, boxH));
  // The heading x positions repeat the table's hours and amount columns, and each "Amount" caption
  // is shifted 300 to the right.
  const int hoursX[4] = {792, 2729, 4687, 6698}, amountX[4] = {1240, 3198, 5146, 7115};
  for (int col = 0; col < 4; ++col) {
    b.controls.push_back(caption("Hours", hoursX[col], headY));
    b.controls.push_back(caption("Amount", amountX[col] + 300, headY));
  }
  // The table cells are named from the three stems: earning title, hours and amount. Every band
  // shares the same column x positions and the amount picture "n-13.2B". Only the titles' picture,
  // the hours pictures and the first row's y vary per band.
  addGridTable(b.controls, {"LOC:EARNING_",
                            "LOC:HRS_",
                            "LOC:EARNINGAMT_",
                            titlePicture,
                            hoursPicture,
                            lastHoursPicture,
                            "n-13.2B",
                            {83, 2031, 3990, 5927},
                            {792, 2729, 4687, 6698},
                            {1240, 3198, 5146, 7115},
                            y0,
                            146,
                            700});
}

// Builds the four bands, HEADER, DETAIL, SUBTOTAL and TOTALS, and hands them to registerLayout
// with the body rectangle.
rt::report::ReportLayout earningsRegisterLayout() {
  const Band header = pageHeader({260, 500, 7969, 823},
                                 "Check Register - Detailed Earnings/Summary Deductions", 906, 198);

  // The check band has three lines, at y 63, 229 and 406. Each line fills five caption/value
  // column pairs taken from kCaptionX and kValueX, and the earnings box sits below at y 552.
  Band detail = rt::report::detailBand("DETAIL", 7969, 1844);
  detail.controls = {rule(42, 21, 7885),
                     caption("Employee ID:", kCaptionX[0], 63),
                     field("PACH:EmpID", "s9", kValueX[0], 63),
                     field("LOC:TYPE", "s16", kCaptionX[1], 63, kValueX[1] - kCaptionX[1]),
                     field("PACH:CheckNo", "n09B", kValueX[1], 63),
                     caption("Deductions:", kCaptionX[2], 63),
                     field("LOC:DEDTOT", "n-12.2", kValueX[2], 63, kAmountW),
                     caption("Federal Tax:", kCaptionX[3], 63),
                     field("PACH:FWTAmount", "n-15.2", kValueX[3], 63, kAmountW),
                     caption("Social Sec:", kCaptionX[4], 63),
                     field("PACH:SSFICAAmount", "n-15.2", kValueX[4], 63, kAmountW),
                     caption("Name:", kCaptionX[0], 229),
                     field("LOC:LASTFIRST", "s25", 450, 229, kCaptionX[1] - 45 - 450),
                     caption("Issue Date:", kCaptionX[1], 229),
                     field("PACH:CheckIssueDate", "D1", kValueX[1], 229),
                     caption("Gross Pay:", kCaptionX[2], 229),
                     field("PACH:GrossAmount", "N-15.2", kValueX[2], 229, kAmountW),
                     taxCaption("LOC:STATETITLE", 229),
                     field("PACH:SWTAmount", "N-12.2", kValueX[3], 229, kAmountW),
                     caption("Medicare:", kCaptionX[4], 229),
                     field("LOC:MEDICARE", "n-15.2", kValueX[4], 229, kAmountW),
                     caption("Payroll:", kCaptionX[0], 406),
                     field("PACH:PayrollID", "s3", 600, 406),
                     caption("Dept:", 950, 406),
                     field("PACH:MainDeptID", "s4", 1300, 406),
                     caption("Pay Period:", kCaptionX[1], 406),
                     field("PACH:PeriodEndDate", "D1", kValueX[1], 406),
                     caption("Net Pay:", kCaptionX[2], 406),
                     field("PACH:NetAmount", "N-12.2", kValueX[2], 406, kAmountW),
                     taxCaption("LOC:LOCALTITLE", 406),
                     field("PACH:LWTAmount", "N-12.2", kValueX[3], 406, kAmountW),
                     field("LOC:EICTITLE", "s9", kCaptionX[4], 406),
                     field("PACH:EICAmount", "N-12.2B", kValueX[4], 406, kAmountW)};
  earningsBox(detail, 52, 552, 1208, 677, 813, "s12", "n7.2B", "n6.2B");

  // SUBTOTAL and TOTALS are built the same way. When `report` is true, amountLinesTotals places
  // the report title at y 63 and the earnings table starts at 823 instead of 792.
  auto totalsBand = [&](const char* name, bool report) {
    Band b = rt::report::detailBand(name, 7969, 1844);
    b.controls = amountLinesTotals(report, {.ruleY = 21,
                                            .reportTitleY = 63,
                                            .lineY = {83, 240, 406},
                                            .firstCaption = "Deductions:",
                                            .firstStem = "DED",
                                            .firstPicture = "n-14.2"});
    earningsBox(b, 21, 604, 1188, 656, report ? 823 : 792, "s11", "n_8.2B", "n_8.2B");
    return b;
  };
  // The band order here is the order the layout lists them; LayoutPrinter finds bands by name.
  return registerLayout(
      "Check Register Detailed Earnings/Summary Deductions", {260, 1302, 7969, 9198},
      {header, detail, totalsBand("SUBTOTAL", false), totalsBand("TOTALS", true)});
}

// The controls the register fills beyond the totals' amounts: the check band's and the earnings
// tables of the subtotal and report totals bands.
struct CellHandles {
  CheckFieldHandles fields;
  ControlHandle deductions;
  EarningRowHandles earnings, subtotalEarnings, totalEarnings;
  // Looks up every control the cells fill once, before the layout is moved into the definition.
  // The three earnings tables use their own band names.
  static CellHandles resolve(const rt::report::ReportLayout& layout) {
    return {CheckFieldHandles::resolve(layout, {.taxes = true, .fica = true, .eic = true}),
            layout.handle("DETAIL", "LOC:DEDTOT"),
            EarningRowHandles::resolve(layout, "DETAIL", false),
            EarningRowHandles::resolve(layout, "SUBTOTAL", false),
            EarningRowHandles::resolve(layout, "TOTALS", false)};
  }
};

// The deductions are only a summary in this register, so the check band gets one total,
// f.deductions.amount, instead of a deductions table.
void checkCells(BandWriter& b, const CellHandles& h, const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  writeCheckFields(b, h.fields, c, checkNumberCaption(c));
  b.value(h.deductions, f.deductions.amount);
  writeEarningRows(b, h.earnings, f.earnings);
}

// Only the earnings table is written here. LayoutPrinter writes the totals' amounts through
// writeTotals before calling this.
void totalsTables(BandWriter& b, const CellHandles& h, const TotalsFacts& t, bool report) {
  writeEarningRows(b, report ? h.totalEarnings : h.subtotalEarnings, t.earnings);
}

// The titles follow the check columns from checkCsvTitles: 11 amount titles, then a name, hours
// and amount triple for each of the kTableRows (24) rows, which makes 11 + 72 = 83 more columns.
std::string csvTitles() {
  std::vector<std::string> titles = checkCsvTitles(
      {"Gross Pay", "Federal W/H", "State W/H", "State Code", "Local W/H", "Local Code",
       "Social Security", "Medicare", "Adv EIC", "Total Deductions", "Net Pay"});
  for (int i = 1; i <= kTableRows; ++i) {
    titles.push_back(numbered("Earn", i) + " Name");
    titles.push_back(numbered("Hours", i));
    titles.push_back(numbered("Earn", i) + " Amount");
  }
  return bands::csvHeader(titles);
}

// The columns must stay in the same order as csvTitles. The numbers use the same pictures as the
// band's fields, so the CSV values are formatted as printed.
std::string csvRow(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  CsvLine line = checkCsvLine(c, checkNumberCaption(c));
  line.number(c.GrossAmount, "N-15.2")
      .number(c.FWTAmount, "n-15.2")
      .number(c.SWTAmount, "N-12.2")
      .text(c.StateCode)
      .number(c.LWTAmount, "N-12.2")
      .text(c.LocalCode)
      .number(c.SSFICAAmount, "n-15.2")
      .number(c.medicare(), "n-15.2")
      .number(c.EICAmount, "N-12.2")
      .number(f.deductions.amount, "n-12.2")
      .number(c.NetAmount, "N-12.2");
  addEarningColumns(line, f.earnings);
  return line.str();
}

}  // namespace

// The handles are resolved before the layout is moved into the definition. They are held in a
// shared_ptr so the check and totals lambdas can share them and keep them alive for as long as the
// definition's callbacks exist.
RegisterReportDefinition earningsRegisterDefinition() {
  using enum TotalAmount;
  rt::report::ReportLayout layout = earningsRegisterLayout();
  const auto h = std::make_shared<const CellHandles>(CellHandles::resolve(layout));
  return {.procedureName = "PrintCheckRegisterDetEarnReport",
          .layout = std::move(layout),
          .lines = {.deductions = true, .earnings = true},
          .features = {.earnings = true},
          .cells = {.check = [h](BandWriter& b, const CheckFacts& f,
                                 const RegisterChoices&) { checkCells(b, *h, f); },
                    .namedSubtitle = true,
                    .totals = {Deductions, Federal, SocialSecurity, Gross, State, Medicare, Net,
                               Local, Eic},
                    .totalsTables = [h](BandWriter& b, const TotalsFacts& t,
                                        bool report) { totalsTables(b, *h, t, report); },
                    .csvHeader = csvTitles,
                    .csvRow = csvRow}};
}

// A new definition, and with it a new layout, is built on every run.
RegisterResult runEarningsRegister(const RegisterChoices& choices, cmn::OutputPlan plan) {
  return runRegisterReport(earningsRegisterDefinition(), choices, std::move(plan));
}

// Runs on the module's stored choices. The PDF names use the stem kEarningsRegisterPdfStem
// ("CHKREGDTERN").
cmn::WorkOutcome PrintCheckRegisterDetEarnReport() {
  return runRegisterOnModule(runEarningsRegister, kEarningsRegisterPdfStem);
}

}  // namespace travune

// Registers the procedure under the Payroll group as a report that is opened from the register
// window.
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERDETEARNREPORT,
                     "PrintCheckRegisterDetEarnReport", travune::PrintCheckRegisterDetEarnReport,
                     "Payroll", QEV_REPORT, "Check register with each check's earnings",
                     travune::kOpenedFromRegisterWindow);
