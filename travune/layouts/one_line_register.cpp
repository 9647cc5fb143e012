// PrintCheckRegisterOneLineReport.
#include "travune/layouts/one_line_register.h"

#include "runtime/report/layout_controls.h"
#include "travune/layouts/register_cells.h"
#include "travune/layouts/register_report.h"
#include "travune/layouts/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

using namespace bands;
using rt::report::Band;

namespace {

// Where the amounts end, so an amount stands under its column. A check's widest gross amount
// (nine whole digits, shown without separators) stands a blank clear of "Computer" before it, the
// widest net amount a blank clear of it, and the status follows a blank after that. A total of nine
// whole digits has separators and so is wider: the gross total ends under the gross amounts and
// the net total, a blank clear of it, ends further right than the net amounts, where the totals'
// bands have no status.
constexpr int kGrossEnd = 6654;
constexpr int kNetEnd = 7396;
constexpr int kStatusX = 7427;
constexpr int kNetTotalEnd = 7490;

rt::report::ReportLayout oneLineRegisterLayout() {
  Band header = pageHeader({260, 500, 7969, 1198}, "Check Register", 906, 198);
  header.controls.push_back(rt::report::box({21, 865, 7927, 313}, 0xD3D3D3));
  const struct {
    int x;
    const char* upper;
    int lowerX;
    const char* lower;
  } columns[] = {{94, "", 94, "Check #"},           {750, "Issue", 771, "Date"},
                 {1177, "Pay End", 1271, "Date"},   {1677, "", 1677, "Pay"},
                 {1958, "", 1958, "Dept"},          {2330, "", 2330, "Employee ID"},
                 {3688, "", 3688, "Employee Name"}, {5479, "", 5479, "Type"},
                 {6188, "Gross", 6167, "Amount"},   {6719, "", 6719, "Net Amount"},
                 {7510, "", 7510, "Status"}};
  for (const auto& c : columns) {
    if (*c.upper) header.controls.push_back(caption(c.upper, c.x, 865));
    header.controls.push_back(caption(c.lower, c.lowerX, 1010));
  }

  Band line = rt::report::detailBand("DETAIL", 7969, 167);
  line.controls = {
      field("PACH:CheckNo", "n09B", 10, 10), field("PACH:CheckIssueDate", "D1", 615, 10),
      field("PACH:PeriodEndDate", "D1", 1110, 10), field("PACH:PayrollID", "s3", 1646, 10),
      field("PACH:MainDeptID", "s4", 1938, 10), field("PACH:EmpID", "s9", 2340, 10),
      // The name starts clear of the employee ID; its cell ends at 5365, a
      // blank and a half before the check type.
      field("LOC:LASTFIRST", "s44", 2960, 10, 5365 - 2960), field("LOC:TYPE", "s8", 5417, 10),
      field("PACH:GrossAmount", "N-12.2", 5938, 10, kGrossEnd - 5938),
      field("PACH:NetAmount", "N-12.2", 6677, 10, kNetEnd - 6677),
      field("LOC:STATUS", "s8", kStatusX, 10)};

  Band subtotal = rt::report::detailBand("SUBTOTAL", 7969, 250);
  subtotal.controls = {rule(21, 10, 7925),
                       caption("TOTAL CHECKS:", 198, 63),
                       field("LOC:CHECKCNTSUB", "N6", 1052, 63),
                       field("LOC:VOIDTITLE", "s20", 1490, 63),
                       field("LOC:SUBTITLE", "s20", 4365, 63),
                       field("LOC:GROSSSUB", "n-14.2", 5844, 63, kGrossEnd - 5844),
                       field("LOC:NETSUB", "n-14.2", 6583, 63, kNetTotalEnd - 6583)};

  Band totals = rt::report::detailBand("TOTALS", 7969, 260);
  totals.controls = {rule(21, 63, 7925),
                     caption("TOTAL CHECKS:", 198, 125),
                     field("LOC:CHECKCNT", "n6", 1052, 125),
                     field("LOC:VOIDTITLE", "s20", 1490, 125),
                     caption("REPORT TOTALS:", 4365, 125),
                     field("LOC:GROSSTOTAL", "n-14.2", 5844, 125, kGrossEnd - 5844),
                     field("LOC:NETTOTAL", "n-14.2", 6583, 125, kNetTotalEnd - 6583)};
  return registerLayout("Check Register - One Line Per Check", {260, 1698, 7969, 8802},
                        {header, line, subtotal, totals});
}

// The check band's controls.
struct CheckHandles {
  CheckFieldHandles fields;
  ControlHandle status;
  static CheckHandles resolve(const rt::report::ReportLayout& layout) {
    return {CheckFieldHandles::resolve(layout, {}), layout.handle("DETAIL", "LOC:STATUS")};
  }
};

void checkCells(BandWriter& b, const CheckHandles& h, const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  writeCheckFields(b, h.fields, c, oneLineTypeText(c));
  b.text(h.status, oneLineStatusText(c));
}

std::string csvTitles() {
  return bands::csvHeader({"Check #", "Issue Date", "Pay End Date", "Payroll", "Main Dept",
                           "Employee ID", "Employee Name", "Type", "Gross Amount", "Net Amount",
                           "Status"});
}

std::string csvRow(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  CsvLine line;
  line.number(c.CheckNo, "n09B")
      .date(c.CheckIssueDate)
      .date(c.PeriodEndDate)
      .text(c.PayrollID)
      .text(c.MainDeptID)
      .text(c.EmpID)
      .text(lastFirst(c))
      .text(oneLineTypeText(c))
      .number(c.GrossAmount, "N-12.2")
      .number(c.NetAmount, "N-12.2")
      .text(oneLineStatusText(c));
  return line.str();
}

}  // namespace

RegisterReportDefinition oneLineRegisterDefinition() {
  rt::report::ReportLayout layout = oneLineRegisterLayout();
  const CheckHandles check = CheckHandles::resolve(layout);
  return {.procedureName = "PrintCheckRegisterOneLineReport",
          .layout = std::move(layout),
          .features = {.pageBreakBeforeRangeTotals = false},
          .cells = {.check = [check](BandWriter& b, const CheckFacts& f,
                                     const RegisterChoices&) { checkCells(b, check, f); },
                    .totals = {TotalAmount::Gross, TotalAmount::Net},
                    .csvHeader = csvTitles,
                    .csvRow = csvRow}};
}

RegisterResult runOneLineRegister(const RegisterChoices& choices, cmn::OutputPlan plan) {
  return runRegisterReport(oneLineRegisterDefinition(), choices, std::move(plan));
}

cmn::WorkOutcome PrintCheckRegisterOneLineReport() {
  return runRegisterOnModule(runOneLineRegister, kOneLineRegisterPdfStem);
}

}  // namespace travune

QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERONELINEREPORT,
                     "PrintCheckRegisterOneLineReport", travune::PrintCheckRegisterOneLineReport,
                     "Payroll", QEV_REPORT, "Check Register, one line per check",
                     travune::kOpenedFromRegisterWindow);
