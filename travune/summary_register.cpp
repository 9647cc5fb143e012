// PrintCheckRegisterSummaryReport.
#include "travune/summary_register.h"

#include "travune/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

using namespace bands;
using rt::report::Band;
using rt::report::BandKind;

namespace {

// The SS & Med column adds Social Security to whatever medicare() returns: 62.00 and 14.50 give
// 76.50.
rt::Decimal ssAndMedicare(const CheckRecord& c) { return c.SSFICAAmount + c.medicare(); }
// The caption is empty for a zero amount, so "Adv EIC" shows only beside a check or total that has
// one.
std::string eicTitle(const rt::Decimal& eic) { return eic.isZero() ? "" : "Adv EIC"; }

}  // namespace

// Builds four bands: the page header with the shared page heading, and three detail bands of one
// size for a check, a subtotal and the report totals. printCheck and totalsBand fill them by band
// and field name, so renaming a band or field here means renaming it there too.
rt::report::ReportLayout summaryRegisterLayout() {
  rt::report::ReportLayout l;
  l.jobName = "Check Register Summary Report";
  l.body = {260, 1250, 7969, 9250};
  l.font = rt::FontSpec{.face = "Arial", .points = 8};
  Band header{.name = "HEADER", .kind = BandKind::PageHeader, .at = {260, 500, 7969, 792}};
  header.controls = pageHeading("Summary Check Register", 917, 177);

  Band detail{.name = "DETAIL", .kind = BandKind::Detail, .at = {0, 0, 7969, 802}};
  // Three rows per check: ID, type, number, hours, federal tax and SS & Med; then name, period,
  // gross, state tax and deductions; then payroll and department, issue date, net, local tax and
  // EIC.
  detail.controls = {
      rule(42, 42, 7885),
      caption("Employee ID:", 73, 146), field("PACH:EmpID", "s9", 750, 146), field("LOC:TYPE", "s16", 1635, 146, 1073),
      field("PACH:CheckNo", "n09B", 2792, 146), caption("Total Hours:", 3448, 146),
      field("LOC:HRSTOT", "N-10.2", 4292, 146), caption("Federal Tax:", 4979, 146),
      field("PACH:FWTAmount", "n-14.2", 5750, 146), caption("SS & Med:", 6635, 146),
      field("LOC:SSANDMED", "n-12.2", 7240, 146),
      caption("Name:", 73, 365), field("LOC:LASTFIRST", "s44", 406, 365, 1813), caption("Pay Period:", 2260, 365),
      field("PACH:PeriodEndDate", "D1", 2844, 365), caption("Gross Pay:", 3448, 365),
      field("PACH:GrossAmount", "N-14.2", 4073, 365), field("LOC:STATETITLE", "s13", 4979, 365),
      field("PACH:SWTAmount", "N-12.2", 5844, 365), caption("Deductions:", 6635, 365),
      field("LOC:DEDTOT", "n-12.2", 7240, 365),
      caption("Pay/Dept:", 73, 583), field("PACH:PayrollID", "s3", 615, 583), caption("/", 823, 583),
      field("PACH:MainDeptID", "s4", 896, 583), caption("Issue Date:", 2260, 583),
      field("PACH:CheckIssueDate", "D1", 2844, 573), caption("Net Pay:", 3448, 583),
      field("PACH:NetAmount", "N-14.2", 4073, 583), field("LOC:LOCALTITLE", "s13", 4979, 583),
      field("PACH:LWTAmount", "N-12.2", 5844, 583), field("LOC:EICTITLE", "s9", 6635, 583),
      field("PACH:EICAmount", "n-12.2B", 7240, 583)};

  Band subtotal{.name = "SUBTOTAL", .kind = BandKind::Detail, .at = {0, 0, 7969, 802}};
  subtotal.controls = {
      rule(31, 42, 7885),
      field("LOC:SUBTITLE", "s20", 188, 156), caption("Total Hours:", 3135, 156), field("LOC:HRSSUB", "N-10.2", 3958, 156),
      caption("Federal Tax:", 4771, 156), field("LOC:FWTSUB", "n-14.2", 5542, 156), caption("SS & Med:", 6542, 156),
      field("LOC:SSMEDSUB", "n-12.2", 7167, 156),
      caption("TOTAL CHECKS:", 188, 333), field("LOC:CHECKCNTSUB", "N6", 1042, 333), caption("Gross Pay:", 3135, 344),
      field("LOC:GROSSSUB", "n-14.2", 3740, 344), caption("State Taxes:", 4771, 344),
      field("LOC:SWTSUB", "n-12.2", 5635, 344), caption("Deductions:", 6542, 344),
      field("LOC:DEDSUB", "n-12.2", 7167, 344),
      field("LOC:VOIDTITLE", "s20", 188, 521), caption("Net Pay:", 3135, 542), field("LOC:NETSUB", "n-14.2", 3740, 542),
      caption("Local Taxes:", 4771, 542), field("LOC:LWTSUB", "n-12.2", 5635, 542), field("LOC:EICTITLE", "s9", 6542, 542),
      field("LOC:EICSUB", "n-12.2B", 7167, 542)};

  Band totals{.name = "TOTALS", .kind = BandKind::Detail, .at = {0, 0, 7969, 802}};
  totals.controls = {
      rule(21, 42, 7927),
      caption("REPORT TOTALS:", 167, 125), caption("Total Hours:", 3135, 125),
      field("LOC:HRSTOTAL", "n-10.2", 3979, 125), caption("Federal Tax:", 4771, 125),
      field("LOC:FWTTOTAL", "n-14.2", 5542, 125), caption("SS & Med:", 6563, 125),
      field("LOC:SSMEDTOTAL", "n-12.2", 7167, 125),
      caption("TOTAL CHECKS:", 177, 354), field("LOC:CHECKCNT", "n6", 1031, 354), caption("Gross Pay:", 3135, 313),
      field("LOC:GROSSTOTAL", "n-14.2", 3760, 313), caption("State Taxes:", 4771, 313),
      field("LOC:SWTTOTAL", "n-12.2", 5635, 313), caption("Deductions:", 6573, 313),
      field("LOC:DEDTOTAL", "n-12.2", 7167, 313),
      field("LOC:VOIDTITLE", "s20", 177, 583), caption("Net Pay:", 3135, 510), field("LOC:NETTOTAL", "n-14.2", 3760, 510),
      caption("Local Taxes:", 4771, 510), field("LOC:LWTTOTAL", "n-12.2", 5635, 510), field("LOC:EICTITLE", "s9", 6573, 510),
      field("LOC:EICTOTAL", "n-12.2B", 7167, 510)};
  // The printer finds these bands by name through band(), so the order in this list does not
  // decide which band a call fills.
  l.bands = {header, detail, subtotal, totals};
  return l;
}

// Fills DETAIL from the check record and the summed earnings and deductions rows the engine
// passed, prints it, then hands the same check's line to addCsvRow. As a result the CSV lines
// follow the checks in print order.
void SummaryRegisterPrinter::printCheck(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  BandWriter b = band("DETAIL");
  b.text("PACH:EmpID", c.EmpID);
  b.text("LOC:TYPE", checkNumberCaption(c));
  b.value("PACH:CheckNo", c.CheckNo);
  b.value("LOC:HRSTOT", f.earnings.hours);
  b.value("PACH:FWTAmount", c.FWTAmount);
  b.value("LOC:SSANDMED", ssAndMedicare(c));
  b.text("LOC:LASTFIRST", lastFirst(c));
  b.value("PACH:PeriodEndDate", c.PeriodEndDate);
  b.value("PACH:GrossAmount", c.GrossAmount);
  b.text("LOC:STATETITLE", stateTaxTitle(c));
  b.value("PACH:SWTAmount", c.SWTAmount);
  b.value("LOC:DEDTOT", f.deductions.amount);
  b.text("PACH:PayrollID", c.PayrollID);
  b.text("PACH:MainDeptID", c.MainDeptID);
  b.value("PACH:CheckIssueDate", c.CheckIssueDate);
  b.value("PACH:NetAmount", c.NetAmount);
  b.text("LOC:LOCALTITLE", localTaxTitle(c));
  b.value("PACH:LWTAmount", c.LWTAmount);
  // The caption is set from the same EICAmount as the field next to it, so the two always agree.
  b.text("LOC:EICTITLE", eicTitle(c.EICAmount));
  b.value("PACH:EICAmount", c.EICAmount);
  b.print();
  addCsvRow(csvRow(f));
}

// One routine serves both bands. Their field names differ only in the suffix SUB or TOTAL, so
// v("HRS", ...) writes LOC:HRSSUB in a subtotal and LOC:HRSTOTAL in the report totals.
void SummaryRegisterPrinter::totalsBand(const char* name, const TotalsFacts& t, bool report) {
  BandWriter b = band(name);
  const char* s = report ? "TOTAL" : "SUB";
  auto v = [&](const char* stem, const rt::Decimal& d) { b.value(std::string("LOC:") + stem + s, d); };
  // Only a subtotal carries a caption, and it is chosen by the report order rather than by the
  // group's value.
  if (!report) b.text("LOC:SUBTITLE", fixedSubtitle(order()));
  // The check count does not follow the suffix rule: the totals band names it LOC:CHECKCNT, not
  // LOC:CHECKCNTTOTAL.
  b.value(report ? "LOC:CHECKCNT" : "LOC:CHECKCNTSUB", t.checks);
  // voidTitle receives the void-check count, so the line under the count reflects how many voids
  // the group held.
  b.text("LOC:VOIDTITLE", voidTitle(t.voidChecks));
  v("HRS", t.amounts.hours);
  v("FWT", t.amounts.federal);
  // Adds the two totals to match the per-check column: 124.00 Social Security and 29.00 Medicare
  // print as 153.00.
  v("SSMED", t.amounts.socialSecurity + t.amounts.medicare);
  v("GROSS", t.amounts.gross);
  v("SWT", t.amounts.state);
  v("DED", t.amounts.deductions);
  v("NET", t.amounts.net);
  v("LWT", t.amounts.local);
  b.text("LOC:EICTITLE", eicTitle(t.amounts.eic));
  v("EIC", t.amounts.eic);
  b.print();
}

void SummaryRegisterPrinter::printSubtotal(const TotalsFacts& t) { totalsBand("SUBTOTAL", t, false); }
void SummaryRegisterPrinter::printReportTotals(const TotalsFacts& t) { totalsBand("TOTALS", t, true); }

// The 19 names must stay in the same order as the columns csvRow writes.
std::string SummaryRegisterPrinter::csvHeader() const {
  return bands::csvHeader({"Check #", "Special Type", "Employee ID", "Name", "Payroll", "Main Dept", "Pay Period",
                    "Issue Date", "Total Hours", "Gross Pay", "Federal W/H", "State W/H", "State Code", "Local W/H",
                    "Local Code", "SocSec/Medicare", "Total Deductions", "Adv EIC", "Net Pay"});
}

// Static, and reads only the facts. Its column order differs from the band: check number, caption,
// ID and name come first, and the state and local codes each follow their amount.
std::string SummaryRegisterPrinter::csvRow(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  CsvLine line;
  // The check number uses the band's "n09B" format, so the CSV shows it the way the page does.
  line.number(c.CheckNo, "n09B")
      .text(checkNumberCaption(c))
      .text(c.EmpID)
      .text(lastFirst(c))
      .text(c.PayrollID)
      .text(c.MainDeptID)
      .date(c.PeriodEndDate)
      .date(c.CheckIssueDate)
      .number(f.earnings.hours, "N-10.2")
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
  // Returns one line; addCsvRow places the header line before the first one.
  return line.str();
}

// Asks the engine for earnings and deductions rows, which printCheck and csvRow read as
// f.earnings.hours and f.deductions.amount. No features are set.
RegisterReportSpec summaryRegisterSpec() {
  RegisterReportSpec s;
  s.procedureName = "PrintCheckRegisterSummaryReport";
  s.layout = summaryRegisterLayout();
  // The stem gives the name used when the window named no PDF file.
  s.pdfStem = "CHKREGSUMRY";
  s.lines = {.deductions = true, .earnings = true};
  return s;
}

void PrintCheckRegisterSummaryReport() {
  // Takes a snapshot, so the printer and the run both work from one copy even if the module's
  // choices change during the run. The result of the run is not used here.
  const RegisterChoices choices = registerModule().snapshot();
  SummaryRegisterPrinter printer(choices);
  runRegisterReport(summaryRegisterSpec(), printer, choices);
}

}  // namespace travune

// Enters the procedure in travuneProcedures() under its exported name, in the Payroll group, as a
// report.
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERSUMMARYREPORT,
                     "PrintCheckRegisterSummaryReport", travune::PrintCheckRegisterSummaryReport,
                     "Payroll", QEV_REPORT, "Summary Check Register");
