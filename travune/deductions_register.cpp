// PrintCheckRegisterDetDedReport.
#include "travune/deductions_register.h"

#include "travune/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

using namespace bands;
using rt::report::Band;
using rt::report::BandKind;

namespace {

// Appends the index to the stem, e.g. n("LOC:DEDUCT_", 3) gives "LOC:DEDUCT_3".
std::string n(const char* stem, int i) { return std::string(stem) + std::to_string(i); }
// Gives an empty caption when the EIC amount is zero, so the "Adv EIC" title appears only next to
// a nonzero amount.
std::string eicTitle(const rt::Decimal& eic) { return eic.isZero() ? "" : "Adv EIC"; }

// Looks rows up from 1: row i is rows[i - 1] while i is at most the row count, else null. With 4
// rows, row(t, 5) gives nullptr, and that cell prints blank. Callers pass i from 1 upward.
const PayLine* row(const LineTable& t, int i) {
  return i <= static_cast<int>(t.rows.size()) ? &t.rows[static_cast<size_t>(i - 1)] : nullptr;
}

// The deductions box: four columns of six lines and the total under them.
void deductionsBox(Band& b, int boxX, int y0, int totalY) {
  b.controls.push_back(groupBox("Deductions", boxX, 573, 7781, 1245));
  // d is the box's shift from x 73, where the detail band puts it. Every column moves by d: at
  // boxX 125 in the totals bands, d is 52.
  const int d = boxX - 73;
  // The name cells are LOC:DEDUCT_i and the amount cells LOC:DEDUCTAMT_i. deductionCells fills
  // cells of these names, so the stems must stay in step with it.
  addGridTable(b.controls, {"LOC:DEDUCT_", nullptr, "LOC:DEDUCTAMT_", "s12", "", "", "n-12.2B",
                            {167 + d, 2115 + d, 4094 + d, 6115 + d}, {0, 0, 0, 0},
                            {1073 + d, 3021 + d, 5000 + d, 7021 + d}, y0, 146});
  b.controls.push_back(caption("Total Deductions:", 5900 + d, totalY));
  // LOC:DEDTOT is the single field that deductionCells fills from the table's own amount.
  b.controls.push_back(field("LOC:DEDTOT", "n-12.2", 7021 + d, totalY, 750));
}

// The detail band and both totals bands use these five caption and value columns, so their figures
// line up down the page.
constexpr int kCaptionX[] = {73, 2250, 3700, 5100, 6600};
constexpr int kValueX[] = {900, 3000, 4300, 5900, 7150};

}  // namespace

rt::report::ReportLayout deductionsRegisterLayout() {
  rt::report::ReportLayout l;
  l.jobName = "Check Register Detailed Deductions/Summary Earnings";
  l.page = {0, 0, 8500, 11000};
  l.body = {250, 1156, 8146, 9677};
  l.font = rt::FontSpec{.face = "Arial", .points = 8};
  Band header{.name = "HEADER", .kind = BandKind::PageHeader, .at = {250, 500, 8146, 719}};
  header.controls = pageHeading("Check Register - Summary Earnings/Detailed Deductions", 958, 198);
  // Moves every line of the standard heading to y 583, and the title and date fields to y 400.
  for (auto& c : header.controls)
    if (c.kind == rt::report::ControlKind::Line) c.at.y = 583;
  for (auto& c : header.controls)
    if (c.name == "LOC:TITLE1" || c.name == "LOC:DATETITLE") c.at.y = 400;

  Band detail{.name = "DETAIL", .kind = BandKind::Detail, .at = {0, 0, 8150, 1875}};
  detail.controls = {
      rule(42, 21, 7885),
      caption("Employee ID:", kCaptionX[0], 63), field("PACH:EmpID", "s9", kValueX[0], 63),
      field("LOC:TYPE", "s16", kCaptionX[1], 63, 750), field("PACH:CheckNo", "n09B", kValueX[1], 63),
      caption("Total Hours:", kCaptionX[2], 63), field("LOC:HRSTOT", "N7.2", kValueX[2], 63, 700),
      caption("Federal Tax:", kCaptionX[3], 63), field("PACH:FWTAmount", "n-14.2", kValueX[3], 63, 650),
      caption("Social Sec:", kCaptionX[4], 63), field("PACH:SSFICAAmount", "N-12.2", kValueX[4], 63, 500),
      field("LOC:SSPERCENT", "N-7.2~%~B", 7650, 63, 450),
      caption("Name:", kCaptionX[0], 229), field("LOC:LASTFIRST", "s44", 450, 229, 1750),
      caption("Pay Period:", kCaptionX[1], 229), field("PACH:PeriodEndDate", "D1", kValueX[1], 229),
      caption("Gross Pay:", kCaptionX[2], 229), field("PACH:GrossAmount", "N13.2", kValueX[2], 229, 700),
      field("LOC:STATETITLE", "s13", kCaptionX[3], 229), field("PACH:SWTAmount", "N-12.2", kValueX[3], 229, 650),
      caption("Medicare:", kCaptionX[4], 229), field("LOC:MEDICARE", "N-12.2", kValueX[4], 229, 500),
      caption("Pay/Dept:", kCaptionX[0], 396), field("PACH:PayrollID", "s3", 650, 396), caption("/", 900, 396),
      field("PACH:MainDeptID", "s4", 980, 396), caption("Issue Date:", kCaptionX[1], 396),
      field("PACH:CheckIssueDate", "D1", kValueX[1], 396), caption("Net Pay:", kCaptionX[2], 396),
      field("PACH:NetAmount", "N-12.2", kValueX[2], 396, 700), field("LOC:LOCALTITLE", "s13", kCaptionX[3], 396),
      field("PACH:LWTAmount", "N-12.2", kValueX[3], 396, 650)};
  // Here boxX is 73, so d is 0: the rows start at y 760 and the total sits at y 1625.
  deductionsBox(detail, 73, 760, 1625);

  // Builds the layouts for both the subtotal band and the report-totals band. Field names end in
  // "SUB" or "TOTAL": v("HRS") gives "LOC:HRSSUB" or "LOC:HRSTOTAL". The printer's totalsBand
  // builds the same names.
  auto totalsBand = [&](const char* name, bool report) {
    Band b{.name = name, .kind = BandKind::Detail, .at = {0, 0, 8150, 1875}};
    const char* s = report ? "TOTAL" : "SUB";
    auto v = [&](const char* stem) { return std::string("LOC:") + stem + s; };
    // The subtotal band has a rule at y 21 and a LOC:SUBTITLE field where the report band shows a
    // fixed "REPORT TOTALS" caption.
    b.controls = {rule(21, report ? 0 : 21, 7925),
                  report ? caption("REPORT TOTALS", kCaptionX[0], 83) : field("LOC:SUBTITLE", "s25", kCaptionX[0], 83, 1550),
                  caption("Total Hours:", kCaptionX[2], 83), field(v("HRS"), report ? "N-10.2" : "n-10.2", kValueX[2], 83, 700),
                  caption("Federal Tax:", kCaptionX[3], 83), field(v("FWT"), "n-14.2", kValueX[3], 83, 650),
                  caption("Social Sec:", kCaptionX[4], 83), field(v("SS"), "n-14.2", kValueX[4], 83, 700),
                  caption("TOTAL CHECKS:", kCaptionX[0], 250),
                  field(report ? "LOC:CHECKCNT" : "LOC:CHECKCNTSUB", report ? "n6" : "N6", 900, 250),
                  caption("Gross Pay:", kCaptionX[2], 250), field(v("GROSS"), "n-14.2", kValueX[2], 250, 700),
                  caption("State Tax:", kCaptionX[3], 250), field(v("SWT"), "n-14.2", kValueX[3], 250, 650),
                  caption("Medicare:", kCaptionX[4], 250), field(v("MED"), "n-14.2", kValueX[4], 250, 700),
                  field("LOC:VOIDTITLE", "s20", kCaptionX[0], 417),
                  caption("Net Pay:", kCaptionX[2], 417), field(v("NET"), "n-14.2", kValueX[2], 417, 700),
                  caption("Local Tax:", kCaptionX[3], 417), field(v("LWT"), "n-14.2", kValueX[3], 417, 650),
                  field("LOC:EICTITLE", "s9", kCaptionX[4], 417), field(v("EIC"), "n-14.2B", kValueX[4], 417, 700)};
    // The report band starts its deduction rows at y 740 and the subtotal band at y 760; both put
    // the total at y 1646.
    deductionsBox(b, 125, report ? 740 : 760, 1646);
    return b;
  };
  // The printer finds its bands by these names ("DETAIL", "SUBTOTAL", "TOTALS") through
  // band(name).
  l.bands = {header, detail, totalsBand("SUBTOTAL", false), totalsBand("TOTALS", true)};
  return l;
}

namespace {

// Fills rows 1 through kTableRows. A row past the table's end gets an empty title and a zero
// Decimal, and rows beyond kTableRows are not printed.
void deductionCells(BandWriter& b, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    b.text(n("LOC:DEDUCT_", i), l ? l->title : "");
    b.value(n("LOC:DEDUCTAMT_", i), l ? l->amount : rt::Decimal());
  }
  // The total comes from the table's own amount, not from a sum of the printed cells.
  b.value("LOC:DEDTOT", t.amount);
}

}  // namespace

// Writes every DETAIL field under the same names the layout declares, prints the band, then adds
// the same check as a CSV row.
void DeductionsRegisterPrinter::printCheck(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  BandWriter b = band("DETAIL");
  b.text("PACH:EmpID", c.EmpID);
  b.text("LOC:TYPE", checkNumberCaption(c));
  b.value("PACH:CheckNo", c.CheckNo);
  b.value("LOC:HRSTOT", f.earnings.hours);
  b.value("PACH:FWTAmount", c.FWTAmount);
  b.value("PACH:SSFICAAmount", c.SSFICAAmount);
  // The percent is worked out only when the SsPc choice is 'Y'. Otherwise it stays a zero Decimal,
  // matching the spec, which asks for the social security base only in that case.
  const rt::Decimal percent =
      choices().SsPc == 'Y' ? socialSecurityPercent(c.SSFICAAmount, f.socialSecurityBase) : rt::Decimal();
  b.value("LOC:SSPERCENT", percent);
  b.text("LOC:LASTFIRST", lastFirst(c));
  b.value("PACH:PeriodEndDate", c.PeriodEndDate);
  b.value("PACH:GrossAmount", c.GrossAmount);
  b.text("LOC:STATETITLE", stateTaxTitle(c));
  b.value("PACH:SWTAmount", c.SWTAmount);
  b.value("LOC:MEDICARE", c.medicare());
  b.text("PACH:PayrollID", c.PayrollID);
  b.text("PACH:MainDeptID", c.MainDeptID);
  b.value("PACH:CheckIssueDate", c.CheckIssueDate);
  b.value("PACH:NetAmount", c.NetAmount);
  b.text("LOC:LOCALTITLE", localTaxTitle(c));
  b.value("PACH:LWTAmount", c.LWTAmount);
  deductionCells(b, f.deductions);
  b.print();
  addCsvRow(csvRow(f));
}

// Serves both printSubtotal and printReportTotals. The suffix s must match the one the layout
// lambda used for the same band.
void DeductionsRegisterPrinter::totalsBand(const char* name, const TotalsFacts& t, bool report) {
  BandWriter b = band(name);
  const char* s = report ? "TOTAL" : "SUB";
  auto v = [&](const char* stem, const rt::Decimal& d) { b.value(std::string("LOC:") + stem + s, d); };
  // Only the subtotal band has a subtitle field; the report band shows a caption there.
  if (!report) b.text("LOC:SUBTITLE", namedSubtitle(order(), t.payrollId, t.deptId, t.empId));
  // The check-count field names differ between the two bands: LOC:CHECKCNT versus LOC:CHECKCNTSUB.
  b.value(report ? "LOC:CHECKCNT" : "LOC:CHECKCNTSUB", t.checks);
  b.text("LOC:VOIDTITLE", voidTitle(t.voidChecks));
  v("HRS", t.amounts.hours);
  v("FWT", t.amounts.federal);
  v("SS", t.amounts.socialSecurity);
  v("GROSS", t.amounts.gross);
  v("SWT", t.amounts.state);
  v("MED", t.amounts.medicare);
  v("NET", t.amounts.net);
  v("LWT", t.amounts.local);
  b.text("LOC:EICTITLE", eicTitle(t.amounts.eic));
  v("EIC", t.amounts.eic);
  deductionCells(b, t.deductions);
  b.print();
}

void DeductionsRegisterPrinter::printSubtotal(const TotalsFacts& t) { totalsBand("SUBTOTAL", t, false); }
void DeductionsRegisterPrinter::printReportTotals(const TotalsFacts& t) { totalsBand("TOTALS", t, true); }

std::string DeductionsRegisterPrinter::csvHeader() const {
  // These 18 fixed titles match, in order, the 18 values csvRow writes before the deductions, so
  // the two lists must change together.
  std::vector<std::string> titles = {"Check #",     "Special Type",    "Employee ID", "Name",      "Payroll",
                                     "Main Dept",   "Pay Period",      "Issue Date",  "Total Hours", "Gross Pay",
                                     "Federal W/H", "Social Security", "Medicare",    "State W/H", "State Code",
                                     "Local Tax",   "Local Code",      " Adv EIC"};
  // Adds two titles per deduction row, e.g. "Deduct1 Name" and "Deduct1 Amount".
  for (int i = 1; i <= kTableRows; ++i) {
    titles.push_back(n("Deduct", i) + " Name");
    titles.push_back(n("Deduct", i) + " Amount");
  }
  return bands::csvHeader(titles);
}

std::string DeductionsRegisterPrinter::csvRow(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  CsvLine line;
  // CheckNo uses the same "n09B" picture as the DETAIL band's check-number field.
  line.number(c.CheckNo, "n09B")
      .text(checkNumberCaption(c))
      .text(c.EmpID)
      .text(lastFirst(c))
      .text(c.PayrollID)
      .text(c.MainDeptID)
      .date(c.PeriodEndDate)
      .date(c.CheckIssueDate)
      .number(f.earnings.hours, "N7.2")
      .number(c.GrossAmount, "N-15.2")
      .number(c.FWTAmount, "n-15.2")
      .number(c.SSFICAAmount, "n-15.2")
      .number(c.medicare(), "n-15.2")
      .number(c.SWTAmount, "N-12.2")
      .text(c.StateCode)
      .number(c.LWTAmount, "N-12.2")
      .text(c.LocalCode)
      .number(c.EICAmount, "N-12.2");
  // Writes one name and amount pair per row, padded like deductionCells, so every row has as many
  // columns as csvHeader.
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(f.deductions, i);
    line.text(l ? l->title : "").number(l ? l->amount : rt::Decimal(), "n-12.2B");
  }
  return line.str();
}

// Deduction and earnings lines are always requested; the social security base is requested only
// when SsPc is 'Y', which is when printCheck computes its percent.
RegisterReportSpec deductionsRegisterSpec(const RegisterChoices& choices) {
  RegisterReportSpec s;
  s.procedureName = "PrintCheckRegisterDetDedReport";
  s.layout = deductionsRegisterLayout();
  s.pdfStem = "CHKREGDTDED";
  s.lines = {.deductions = true, .earnings = true, .ssBase = choices.SsPc == 'Y'};
  s.features = {.deductions = true};
  return s;
}

void PrintCheckRegisterDetDedReport() {
  // Takes the choices once, so the printer and the spec work from the same snapshot.
  const RegisterChoices choices = registerModule().snapshot();
  DeductionsRegisterPrinter printer(choices);
  runRegisterReport(deductionsRegisterSpec(choices), printer, choices);
}

}  // namespace travune

// Registers PrintCheckRegisterDetDedReport in the Payroll group as a report procedure.
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERDETDEDREPORT,
                     "PrintCheckRegisterDetDedReport", travune::PrintCheckRegisterDetDedReport,
                     "Payroll", QEV_REPORT, "Check register with each check's deductions");
