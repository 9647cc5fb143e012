// PrintCheckRegisterDetDedReport.
#include "travune/layouts/deductions_register.h"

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

// The deductions box: four columns of six lines and the total under them.
void deductionsBox(Band& b, int boxX, int y0, int totalY) {
  // The box's top (573) and size stay fixed whatever boxX is. d shifts every column by the box's
  // offset from 73, so the totals bands' box at 125 moves each title and amount 52 to the right.
  b.controls.push_back(groupBox("Deductions", boxX, 573, 7781, 1245));
  const int d = boxX - 73;
  // Titles come from the LOC:DEDUCT_ names and amounts from LOC:DEDUCTAMT_. They sit in four
  // columns whose title and amount x's all shift by d, and the grid starts at y0.
  addGridTable(b.controls, {"LOC:DEDUCT_",
                            nullptr,
                            "LOC:DEDUCTAMT_",
                            "s12",
                            "",
                            "",
                            "n-12.2B",
                            {167 + d, 2115 + d, 4094 + d, 6115 + d},
                            {0, 0, 0, 0},
                            {1073 + d, 3021 + d, 5000 + d, 7021 + d},
                            y0,
                            146});
  // The total sits at the fourth column's amount x (7021 + d) with the same 750 width, so it lines
  // up under that column.
  b.controls.push_back(caption("Total Deductions:", 5900 + d, totalY));
  b.controls.push_back(field("LOC:DEDTOT", "n-12.2", 7021 + d, totalY, 750));
}

// The Social Security percent ends at the band's rule, and the Social Security and Medicare
// amounts end a blank and a half before it, so a negative percent never meets its amount.
constexpr int kPercentW = 440;
// For example, 7917 - 440 = 7477 for the percent, and 7477 - 37 - 750 = 6690 for the amounts,
// whose cells end at 7440. The fifth column's kValueX (7150) is not used for them.
constexpr int kPercentX = 7917 - kPercentW;
constexpr int kSsX = kPercentX - 37 - kAmountW;
// The name ends before the check number's column.
constexpr int kNameW = kCaptionX[1] - 45 - 450;

rt::report::ReportLayout deductionsRegisterLayout() {
  Band header = pageHeader({250, 500, 8146, 719},
                           "Check Register - Summary Earnings/Detailed Deductions", 958, 198);
  // These two loops run after pageHeader and override the y it gave: every line control goes to
  // 583, and LOC:TITLE1 and LOC:DATETITLE go to 400.
  for (auto& c : header.controls)
    if (c.kind == rt::report::ControlKind::Line) c.at.y = 583;
  for (auto& c : header.controls)
    if (c.name == "LOC:TITLE1" || c.name == "LOC:DATETITLE") c.at.y = 400;

  // The check band is 1875 high: three lines of captions and values at y 63, 229 and 396, then the
  // deductions box from 573.
  Band detail = rt::report::detailBand("DETAIL", 8150, 1875);
  // LOC:TYPE fills the 840 between the second column's caption x and value x, ahead of the check
  // number. The Social Security and Medicare amounts use kSsX rather than kValueX[4] to leave room
  // for the percent.
  detail.controls = {rule(42, 21, 7885),
                     caption("Employee ID:", kCaptionX[0], 63),
                     field("PACH:EmpID", "s9", kValueX[0], 63),
                     field("LOC:TYPE", "s16", kCaptionX[1], 63, kValueX[1] - kCaptionX[1]),
                     field("PACH:CheckNo", "n09B", kValueX[1], 63),
                     caption("Total Hours:", kCaptionX[2], 63),
                     field("LOC:HRSTOT", "N7.2", kValueX[2], 63, kAmountW),
                     caption("Federal Tax:", kCaptionX[3], 63),
                     field("PACH:FWTAmount", "n-14.2", kValueX[3], 63, kAmountW),
                     caption("Social Sec:", kCaptionX[4], 63),
                     field("PACH:SSFICAAmount", "N-12.2", kSsX, 63, kAmountW),
                     field("LOC:SSPERCENT", "N-7.2~%~B", kPercentX, 63, kPercentW),
                     caption("Name:", kCaptionX[0], 229),
                     field("LOC:LASTFIRST", "s44", 450, 229, kNameW),
                     caption("Pay Period:", kCaptionX[1], 229),
                     field("PACH:PeriodEndDate", "D1", kValueX[1], 229),
                     caption("Gross Pay:", kCaptionX[2], 229),
                     field("PACH:GrossAmount", "N13.2", kValueX[2], 229, kAmountW),
                     taxCaption("LOC:STATETITLE", 229),
                     field("PACH:SWTAmount", "N-12.2", kValueX[3], 229, kAmountW),
                     caption("Medicare:", kCaptionX[4], 229),
                     field("LOC:MEDICARE", "N-12.2", kSsX, 229, kAmountW),
                     caption("Pay/Dept:", kCaptionX[0], 396),
                     field("PACH:PayrollID", "s3", 650, 396, 250),
                     caption("/", 940, 396),
                     field("PACH:MainDeptID", "s4", 1020, 396),
                     caption("Issue Date:", kCaptionX[1], 396),
                     field("PACH:CheckIssueDate", "D1", kValueX[1], 396),
                     caption("Net Pay:", kCaptionX[2], 396),
                     field("PACH:NetAmount", "N-12.2", kValueX[2], 396, kAmountW),
                     taxCaption("LOC:LOCALTITLE", 396),
                     field("PACH:LWTAmount", "N-12.2", kValueX[3], 396, kAmountW)};
  // Deduction rows start at 760 and the total stands at 1625, inside the band's 1875.
  deductionsBox(detail, 73, 760, 1625);

  // Builds the subtotal or report totals band. The report band has its rule at 0 and its first
  // deduction row at 740; the subtotal has its rule at 21 and rows at 760. Both put the box at 125
  // with the total at 1646, and only the hours picture's letter case differs between them.
  auto totalsBand = [&](const char* name, bool report) {
    Band b = rt::report::detailBand(name, 8150, 1875);
    b.controls = amountLinesTotals(report, {.ruleY = report ? 0 : 21,
                                            .reportTitleY = 83,
                                            .lineY = {83, 250, 417},
                                            .firstCaption = "Total Hours:",
                                            .firstStem = "HRS",
                                            .firstPicture = report ? "N-10.2" : "n-10.2"});
    deductionsBox(b, 125, report ? 740 : 760, 1646);
    return b;
  };
  // Bands come in the order header, check, subtotal, report totals. CellHandles finds its controls
  // by the band names DETAIL, SUBTOTAL and TOTALS given here.
  return registerLayout(
      "Check Register Detailed Deductions/Summary Earnings", {250, 1156, 8146, 9677},
      {header, detail, totalsBand("SUBTOTAL", false), totalsBand("TOTALS", true)});
}

// The controls the register fills beyond the totals' amounts: the check band's and the
// deductions tables of the subtotal and report totals bands.
struct CellHandles {
  CheckFieldHandles fields;
  ControlHandle hours, ssPercent;
  DeductionRowHandles deductions, subtotalDeductions, totalDeductions;
  // Each handle is looked up by band name and control name, so renaming a control in the layout
  // above needs the same change here.
  static CellHandles resolve(const rt::report::ReportLayout& layout) {
    return {CheckFieldHandles::resolve(layout, {.taxes = true, .fica = true}),
            layout.handle("DETAIL", "LOC:HRSTOT"),
            layout.handle("DETAIL", "LOC:SSPERCENT"),
            DeductionRowHandles::resolve(layout, "DETAIL"),
            DeductionRowHandles::resolve(layout, "SUBTOTAL"),
            DeductionRowHandles::resolve(layout, "TOTALS")};
  }
};

void checkCells(BandWriter& b, const CellHandles& h, const CheckFacts& f,
                const RegisterChoices& choices) {
  const CheckRecord& c = *f.check;
  writeCheckFields(b, h.fields, c, checkNumberCaption(c));
  b.value(h.hours, f.earnings.hours);
  // The percent is worked out only when the choices ask for it. The definition requests the Social
  // Security base under the same test; otherwise the cell gets a default Decimal.
  const rt::Decimal percent = choices.SsPc == 'Y'
                                  ? socialSecurityPercent(c.SSFICAAmount, f.socialSecurityBase)
                                  : rt::Decimal();
  b.value(h.ssPercent, percent);
  writeDeductionRows(b, h.deductions, f.deductions);
}

// The totals' own amounts come from the definition's totals list, so only the deductions table is
// written here, into the report's rows or the subtotal's.
void totalsTables(BandWriter& b, const CellHandles& h, const TotalsFacts& t, bool report) {
  writeDeductionRows(b, report ? h.totalDeductions : h.subtotalDeductions, t.deductions);
}

// Ten amount titles follow the check's own, then a name title and an amount title for each table
// row, in the order csvRow writes the values.
std::string csvTitles() {
  std::vector<std::string> titles =
      checkCsvTitles({"Total Hours", "Gross Pay", "Federal W/H", "Social Security", "Medicare",
                      "State W/H", "State Code", "Local Tax", "Local Code", " Adv EIC"});
  for (int i = 1; i <= kTableRows; ++i) {
    titles.push_back(numbered("Deduct", i) + " Name");
    titles.push_back(numbered("Deduct", i) + " Amount");
  }
  return bands::csvHeader(titles);
}

std::string csvRow(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  CsvLine line = checkCsvLine(c, checkNumberCaption(c));
  // The values follow csvTitles' order: hours, gross, federal, Social Security, both Medicare
  // amounts, state with its code, local with its code, then EIC. The deduction columns come last.
  line.number(f.earnings.hours, "N7.2")
      .number(c.GrossAmount, "N-15.2")
      .number(c.FWTAmount, "n-15.2")
      .number(c.SSFICAAmount, "n-15.2")
      .number(c.medicare(), "n-15.2")
      .number(c.SWTAmount, "N-12.2")
      .text(c.StateCode)
      .number(c.LWTAmount, "N-12.2")
      .text(c.LocalCode)
      .number(c.EICAmount, "N-12.2");
  addDeductionColumns(line, f.deductions);
  return line.str();
}

}  // namespace

RegisterReportDefinition deductionsRegisterDefinition(const RegisterChoices& choices) {
  using enum TotalAmount;
  rt::report::ReportLayout layout = deductionsRegisterLayout();
  // Handles are resolved before the layout is moved into the definition. They are shared, so both
  // lambdas keep them after this function returns.
  const auto h = std::make_shared<const CellHandles>(CellHandles::resolve(layout));
  // Earnings rows are read even though no earnings table is shown, because the hours come from
  // them. The Social Security base is read only when the percent is asked for.
  return {
      .procedureName = "PrintCheckRegisterDetDedReport",
      .layout = std::move(layout),
      .lines = {.deductions = true, .earnings = true, .ssBase = choices.SsPc == 'Y'},
      .features = {.deductions = true},
      .cells = {.check = [h](BandWriter& b, const CheckFacts& f,
                             const RegisterChoices& c) { checkCells(b, *h, f, c); },
                .namedSubtitle = true,
                .totals = {Hours, Federal, SocialSecurity, Gross, State, Medicare, Net, Local, Eic},
                .totalsTables = [h](BandWriter& b, const TotalsFacts& t,
                                    bool report) { totalsTables(b, *h, t, report); },
                .csvHeader = csvTitles,
                .csvRow = csvRow}};
}

// A new definition is built for each run because its rows depend on the choices' SsPc.
RegisterResult runDeductionsRegister(const RegisterChoices& choices, cmn::OutputPlan plan) {
  return runRegisterReport(deductionsRegisterDefinition(choices), choices, std::move(plan));
}

cmn::WorkOutcome PrintCheckRegisterDetDedReport() {
  return runRegisterOnModule(runDeductionsRegister, kDeductionsRegisterPdfStem);
}

}  // namespace travune

// Registers the procedure under its name in the Payroll group, with its description and
// travune::kOpenedFromRegisterWindow.
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERDETDEDREPORT,
                     "PrintCheckRegisterDetDedReport", travune::PrintCheckRegisterDetDedReport,
                     "Payroll", QEV_REPORT, "Check register with each check's deductions",
                     travune::kOpenedFromRegisterWindow);
