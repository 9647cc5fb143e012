// PrintCheckRegisterSummaryReport.
#include "travune/layouts/summary_register.h"

#include "runtime/report/layout_controls.h"
#include "travune/layouts/register_cells.h"
#include "travune/layouts/register_report.h"
#include "travune/layouts/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

using namespace bands;
using rt::report::Band;

namespace {

// One sum used by both the detail cell and the CSV column, so the two show the same amount.
rt::Decimal ssAndMedicare(const CheckRecord& c) {
  return c.SSFICAAmount + c.medicare();
}

// Builds the four bands: page header, one DETAIL band per check, SUBTOTAL and TOTALS. The DETAIL
// control names "LOC:HRSTOT", "LOC:SSANDMED" and "LOC:DEDTOT" are looked up by
// CheckHandles::resolve, so renaming one here breaks that lookup.
rt::report::ReportLayout summaryRegisterLayout() {
  const Band header = pageHeader({260, 500, 7969, 792}, "Summary Check Register", 917, 177);

  // Three rows of captions and fields per check; hours, Social Security with Medicare and
  // deductions come from the LOC fields written by checkCells, the rest from the check record's
  // PACH fields.
  Band detail = rt::report::detailBand("DETAIL", 7969, 802);
  detail.controls = {rule(42, 42, 7885),
                     caption("Employee ID:", 73, 146),
                     field("PACH:EmpID", "s9", 800, 146),
                     field("LOC:TYPE", "s16", 1635, 146, 1073),
                     field("PACH:CheckNo", "n09B", 2792, 146),
                     caption("Total Hours:", 3448, 146),
                     field("LOC:HRSTOT", "N-10.2", 4292, 146, 580),
                     caption("Federal Tax:", 4979, 146),
                     field("PACH:FWTAmount", "n-14.2", 5750, 146, 780),
                     caption("SS & Med:", 6635, 146),
                     field("LOC:SSANDMED", "n-12.2", 7240, 146, 700),
                     caption("Name:", 73, 365),
                     field("LOC:LASTFIRST", "s44", 450, 365, 1769),
                     caption("Pay Period:", 2260, 365),
                     field("PACH:PeriodEndDate", "D1", 2880, 365),
                     caption("Gross Pay:", 3448, 365),
                     field("PACH:GrossAmount", "N-14.2", 4073, 365, 800),
                     field("LOC:STATETITLE", "s13", 4979, 365),
                     field("PACH:SWTAmount", "N-12.2", 5844, 365, 690),
                     caption("Deductions:", 6635, 365),
                     field("LOC:DEDTOT", "n-12.2", 7240, 365, 700),
                     caption("Pay/Dept:", 73, 583),
                     field("PACH:PayrollID", "s3", 615, 583, 250),
                     caption("/", 905, 583),
                     field("PACH:MainDeptID", "s4", 985, 583),
                     caption("Issue Date:", 2260, 583),
                     field("PACH:CheckIssueDate", "D1", 2880, 573),
                     caption("Net Pay:", 3448, 583),
                     field("PACH:NetAmount", "N-14.2", 4073, 583, 800),
                     field("LOC:LOCALTITLE", "s13", 4979, 583),
                     field("PACH:LWTAmount", "N-12.2", 5844, 583, 690),
                     field("LOC:EICTITLE", "s9", 6635, 583),
                     field("PACH:EICAmount", "n-12.2B", 7240, 583, 700)};

  // LOC:SUBTITLE carries the group's caption and LOC:VOIDTITLE the void-check count line; the
  // amounts are the group's running sums.
  Band subtotal = rt::report::detailBand("SUBTOTAL", 7969, 802);
  subtotal.controls = {rule(31, 42, 7885),
                       field("LOC:SUBTITLE", "s20", 188, 156),
                       caption("Total Hours:", 3135, 156),
                       field("LOC:HRSSUB", "N-10.2", 3958, 156),
                       caption("Federal Tax:", 4771, 156),
                       field("LOC:FWTSUB", "n-14.2", 5542, 156),
                       caption("SS & Med:", 6542, 156),
                       field("LOC:SSMEDSUB", "n-12.2", 7167, 156),
                       caption("TOTAL CHECKS:", 188, 333),
                       field("LOC:CHECKCNTSUB", "N6", 1042, 333),
                       caption("Gross Pay:", 3135, 344),
                       field("LOC:GROSSSUB", "n-14.2", 3740, 344),
                       caption("State Taxes:", 4771, 344),
                       field("LOC:SWTSUB", "n-12.2", 5635, 344),
                       caption("Deductions:", 6542, 344),
                       field("LOC:DEDSUB", "n-12.2", 7167, 344),
                       field("LOC:VOIDTITLE", "s20", 188, 521),
                       caption("Net Pay:", 3135, 542),
                       field("LOC:NETSUB", "n-14.2", 3740, 542),
                       caption("Local Taxes:", 4771, 542),
                       field("LOC:LWTSUB", "n-12.2", 5635, 542),
                       field("LOC:EICTITLE", "s9", 6542, 542),
                       field("LOC:EICSUB", "n-12.2B", 7167, 542)};

  // Same amounts as the subtotal band, over the whole run, under a fixed "REPORT TOTALS:" caption.
  Band totals = rt::report::detailBand("TOTALS", 7969, 802);
  totals.controls = {rule(21, 42, 7927),
                     caption("REPORT TOTALS:", 167, 125),
                     caption("Total Hours:", 3135, 125),
                     field("LOC:HRSTOTAL", "n-10.2", 3979, 125),
                     caption("Federal Tax:", 4771, 125),
                     field("LOC:FWTTOTAL", "n-14.2", 5542, 125),
                     caption("SS & Med:", 6563, 125),
                     field("LOC:SSMEDTOTAL", "n-12.2", 7167, 125),
                     caption("TOTAL CHECKS:", 177, 354),
                     field("LOC:CHECKCNT", "n6", 1031, 354),
                     caption("Gross Pay:", 3135, 313),
                     field("LOC:GROSSTOTAL", "n-14.2", 3760, 313),
                     caption("State Taxes:", 4771, 313),
                     field("LOC:SWTTOTAL", "n-12.2", 5635, 313),
                     caption("Deductions:", 6573, 313),
                     field("LOC:DEDTOTAL", "n-12.2", 7167, 313),
                     field("LOC:VOIDTITLE", "s20", 177, 583),
                     caption("Net Pay:", 3135, 510),
                     field("LOC:NETTOTAL", "n-14.2", 3760, 510),
                     caption("Local Taxes:", 4771, 510),
                     field("LOC:LWTTOTAL", "n-12.2", 5635, 510),
                     field("LOC:EICTITLE", "s9", 6573, 510),
                     field("LOC:EICTOTAL", "n-12.2B", 7167, 510)};
  // The four bands are handed to the shared register layout under the report's name.
  return registerLayout("Check Register Summary Report", {260, 1250, 7969, 9250},
                        {header, detail, subtotal, totals});
}

// The check band's controls.
struct CheckHandles {
  // The handles of the cells every register writes, resolved here with the tax and EIC cells
  // included.
  CheckFieldHandles fields;
  // Cells only this layout has.
  ControlHandle hours, ssAndMedicare, deductions;
  // Looks each control up by band and name once, so per-check writes use handles rather than
  // names.
  static CheckHandles resolve(const rt::report::ReportLayout& layout) {
    return {CheckFieldHandles::resolve(layout, {.taxes = true, .eic = true}),
            layout.handle("DETAIL", "LOC:HRSTOT"), layout.handle("DETAIL", "LOC:SSANDMED"),
            layout.handle("DETAIL", "LOC:DEDTOT")};
  }
};

// f.check is dereferenced, so the facts must carry a check. The shared fields go first, then the
// three summary-only cells from the folded earnings, the Social Security and Medicare sum and the
// folded deductions.
void checkCells(BandWriter& b, const CheckHandles& h, const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  // The caption follows the check's type and void flag, for example "Void Check#:" for a voided
  // check.
  writeCheckFields(b, h.fields, c, checkNumberCaption(c));
  b.value(h.hours, f.earnings.hours);
  b.value(h.ssAndMedicare, ssAndMedicare(c));
  b.value(h.deductions, f.deductions.amount);
}

// Shared check titles followed by eleven amount titles; their order must match the order csvRow
// appends values in, or columns shift.
std::string csvTitles() {
  return bands::csvHeader(checkCsvTitles(
      {"Total Hours", "Gross Pay", "Federal W/H", "State W/H", "State Code", "Local W/H",
       "Local Code", "SocSec/Medicare", "Total Deductions", "Adv EIC", "Net Pay"}));
}

// Appends values in the same order as csvTitles, each number with the picture its DETAIL field
// uses, so the CSV and the page agree.
std::string csvRow(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  CsvLine line = checkCsvLine(c, checkNumberCaption(c));
  line.number(f.earnings.hours, "N-10.2")
      .number(c.GrossAmount, "N-14.2")
      .number(c.FWTAmount, "n-14.2")
      .number(c.SWTAmount, "N-12.2")
      .text(c.StateCode)
      .number(c.LWTAmount, "N-12.2")
      .text(c.LocalCode)
      .number(ssAndMedicare(c), "n-12.2")
      .number(f.deductions.amount, "n-12.2")
      .number(c.EICAmount, "n-12.2")
      .number(c.NetAmount, "N-14.2");
  return line.str();
}

}  // namespace

// Assembles the definition: layout, which pay lines to read, the per-check cell writer, the totals
// shown, and the CSV header and row builders.
RegisterReportDefinition summaryRegisterDefinition() {
  using enum TotalAmount;
  rt::report::ReportLayout layout = summaryRegisterLayout();
  // Handles are resolved before the layout is moved into the definition; after the move this local
  // layout no longer holds the bands.
  const CheckHandles check = CheckHandles::resolve(layout);
  // Deductions and earnings are both read because checkCells needs the deduction total and the
  // hours.
  return {.procedureName = "PrintCheckRegisterSummaryReport",
          .layout = std::move(layout),
          .lines = {.deductions = true, .earnings = true},
          .cells = {
              .check = [check](BandWriter& b, const CheckFacts& f,
                               const RegisterChoices&) { checkCells(b, check, f); },
              .totals = {Hours, Federal, SsAndMedicare, Gross, State, Deductions, Net, Local, Eic},
              .csvHeader = csvTitles,
              .csvRow = csvRow}};
}

// A fresh definition is built for every run.
RegisterResult runSummaryRegister(const RegisterChoices& choices, cmn::OutputPlan plan) {
  return runRegisterReport(summaryRegisterDefinition(), choices, std::move(plan));
}

// The exported entry: the shared module runner with this layout's runner and PDF stem.
cmn::WorkOutcome PrintCheckRegisterSummaryReport() {
  return runRegisterOnModule(runSummaryRegister, kSummaryRegisterPdfStem);
}

}  // namespace travune

// Lists the procedure under Payroll as a report titled "Summary Check Register", opened from the
// register window.
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERSUMMARYREPORT,
                     "PrintCheckRegisterSummaryReport", travune::PrintCheckRegisterSummaryReport,
                     "Payroll", QEV_REPORT, "Summary Check Register",
                     travune::kOpenedFromRegisterWindow);
