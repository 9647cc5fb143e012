// PrintCheckRegisterDetEarnReport.
#include "travune/earnings_register.h"

#include "travune/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

using namespace bands;
using rt::report::Band;
using rt::report::BandKind;

namespace {

// Builds a numbered cell or title name, e.g. n("Hours", 2) gives "Hours2".
std::string n(const char* stem, int i) { return std::string(stem) + std::to_string(i); }
// Empty when the amount is zero, so the "Adv EIC" label shows only beside a nonzero amount.
std::string eicTitle(const rt::Decimal& eic) { return eic.isZero() ? "" : "Adv EIC"; }

// Returns the 1-based line's row, or null past the table's rows so the caller writes blanks; i = 1
// reads rows[0].
const PayLine* row(const LineTable& t, int i) {
  return i <= static_cast<int>(t.rows.size()) ? &t.rows[static_cast<size_t>(i - 1)] : nullptr;
}

// The earnings box of a band: four columns of six lines under "Hours" and "Amount" headings.
void earningsBox(Band& b, int boxX, int boxY, int boxH, int headY, int y0, const char* titlePicture,
                 const char* hoursPicture, const char* lastHoursPicture) {
  // The box is 7875 wide when it starts at x 52, as in the detail band, and 7917 otherwise, as in
  // the totals bands at x 21.
  b.controls.push_back(groupBox("Earnings", boxX, boxY, boxX == 52 ? 7875 : 7917, boxH));
  // Each of the four columns gets "Hours" and "Amount" headings; the Amount heading sits 300 right
  // of its column's x, e.g. 1240 becomes 1540.
  const int hoursX[4] = {792, 2729, 4687, 6698}, amountX[4] = {1240, 3198, 5146, 7115};
  for (int col = 0; col < 4; ++col) {
    b.controls.push_back(caption("Hours", hoursX[col], headY));
    b.controls.push_back(caption("Amount", amountX[col] + 300, headY));
  }
  // Lays the cells named LOC:EARNING_n, LOC:HRS_n and LOC:EARNINGAMT_n in the title, hours and
  // amount x positions of the four columns, starting at y0 and stepping 146 per line. These names
  // must match those written by earningsCells.
  addGridTable(b.controls, {"LOC:EARNING_", "LOC:HRS_", "LOC:EARNINGAMT_", titlePicture, hoursPicture,
                            lastHoursPicture, "n-13.2B", {83, 2031, 3990, 5927}, {792, 2729, 4687, 6698},
                            {1240, 3198, 5146, 7115}, y0, 146});
}

// Three lines of amounts: captions and values at five column positions.
constexpr int kCaptionX[] = {73, 2250, 3700, 5100, 6600};
// Indexed in step with kCaptionX: the value for caption k sits at kValueX[k], e.g. "Gross Pay:" at
// 3700 and its amount at 4300.
constexpr int kValueX[] = {900, 3000, 4300, 5900, 7150};

}  // namespace

// The band names and field names set here are the ones the printer fills by name, so a rename on
// one side must be made on the other.
rt::report::ReportLayout earningsRegisterLayout() {
  rt::report::ReportLayout l;
  l.jobName = "Check Register Detailed Earnings/Summary Deductions";
  l.body = {260, 1302, 7969, 9198};
  l.font = rt::FontSpec{.face = "Arial", .points = 8};
  Band header{.name = "HEADER", .kind = BandKind::PageHeader, .at = {260, 500, 7969, 823}};
  header.controls = pageHeading("Check Register - Detailed Earnings/Summary Deductions", 906, 198);

  // Three lines of amounts at y 63, 229 and 406, above the earnings box, which starts at y 552.
  Band detail{.name = "DETAIL", .kind = BandKind::Detail, .at = {0, 0, 7969, 1844}};
  detail.controls = {
      rule(42, 21, 7885),
      caption("Employee ID:", kCaptionX[0], 63), field("PACH:EmpID", "s9", kValueX[0], 63),
      field("LOC:TYPE", "s16", kCaptionX[1], 63, 750), field("PACH:CheckNo", "n09B", kValueX[1], 63),
      caption("Deductions:", kCaptionX[2], 63), field("LOC:DEDTOT", "n-12.2", kValueX[2], 63, 700),
      caption("Federal Tax:", kCaptionX[3], 63), field("PACH:FWTAmount", "n-15.2", kValueX[3], 63, 650),
      caption("Social Sec:", kCaptionX[4], 63), field("PACH:SSFICAAmount", "n-15.2", kValueX[4], 63, 700),
      caption("Name:", kCaptionX[0], 229), field("LOC:LASTFIRST", "s25", 450, 229, 1700),
      caption("Issue Date:", kCaptionX[1], 229), field("PACH:CheckIssueDate", "D1", kValueX[1], 229),
      caption("Gross Pay:", kCaptionX[2], 229), field("PACH:GrossAmount", "N-15.2", kValueX[2], 229, 700),
      field("LOC:STATETITLE", "s13", kCaptionX[3], 229), field("PACH:SWTAmount", "N-12.2", kValueX[3], 229, 650),
      caption("Medicare:", kCaptionX[4], 229), field("LOC:MEDICARE", "n-15.2", kValueX[4], 229, 700),
      caption("Payroll:", kCaptionX[0], 406), field("PACH:PayrollID", "s3", 600, 406), caption("Dept:", 950, 406),
      field("PACH:MainDeptID", "s4", 1250, 406), caption("Pay Period:", kCaptionX[1], 406),
      field("PACH:PeriodEndDate", "D1", kValueX[1], 406), caption("Net Pay:", kCaptionX[2], 406),
      field("PACH:NetAmount", "N-12.2", kValueX[2], 406, 700), field("LOC:LOCALTITLE", "s13", kCaptionX[3], 406),
      field("PACH:LWTAmount", "N-12.2", kValueX[3], 406, 650), field("LOC:EICTITLE", "s9", kCaptionX[4], 406),
      field("PACH:EICAmount", "N-12.2B", kValueX[4], 406, 700)};
  // The detail box starts at x 52, y 552 and is 1208 high, with headings at 677 and its first line
  // at 813.
  earningsBox(detail, 52, 552, 1208, 677, 813, "s12", "n7.2B", "n6.2B");

  // Builds both totals bands. The report band captions "REPORT TOTALS" at y 63, while a subtotal
  // shows LOC:SUBTITLE at 83. Field names take the TOTAL or SUB suffix that totalsBand writes.
  auto totalsBand = [&](const char* name, bool report) {
    Band b{.name = name, .kind = BandKind::Detail, .at = {0, 0, 7969, 1844}};
    const char* s = report ? "TOTAL" : "SUB";
    auto v = [&](const char* stem) { return std::string("LOC:") + stem + s; };
    b.controls = {rule(21, 21, 7925),
                  report ? caption("REPORT TOTALS", kCaptionX[0], 63) : field("LOC:SUBTITLE", "s25", kCaptionX[0], 83, 1550),
                  caption("Deductions:", kCaptionX[2], 83), field(v("DED"), "n-14.2", kValueX[2], 83, 700),
                  caption("Federal Tax:", kCaptionX[3], 83), field(v("FWT"), "n-14.2", kValueX[3], 83, 650),
                  caption("Social Sec:", kCaptionX[4], 83), field(v("SS"), "n-14.2", kValueX[4], 83, 700),
                  caption("TOTAL CHECKS:", kCaptionX[0], 240),
                  field(report ? "LOC:CHECKCNT" : "LOC:CHECKCNTSUB", report ? "n6" : "N6", 900, 240),
                  caption("Gross Pay:", kCaptionX[2], 240), field(v("GROSS"), "n-14.2", kValueX[2], 240, 700),
                  caption("State Tax:", kCaptionX[3], 240), field(v("SWT"), "n-14.2", kValueX[3], 240, 650),
                  caption("Medicare:", kCaptionX[4], 240), field(v("MED"), "n-14.2", kValueX[4], 240, 700),
                  field("LOC:VOIDTITLE", "s20", kCaptionX[0], 406),
                  caption("Net Pay:", kCaptionX[2], 406), field(v("NET"), "n-14.2", kValueX[2], 406, 700),
                  caption("Local Tax:", kCaptionX[3], 406), field(v("LWT"), "n-14.2", kValueX[3], 406, 650),
                  field("LOC:EICTITLE", "s9", kCaptionX[4], 406), field(v("EIC"), "n-14.2B", kValueX[4], 406, 700)};
    // The report band's first earnings line sits at 823 and a subtotal's at 792.
    earningsBox(b, 21, 604, 1188, 656, report ? 823 : 792, "s11", "n_8.2B", "n_8.2B");
    return b;
  };
  // The SUBTOTAL and TOTALS names are the ones printSubtotal and printReportTotals ask band() for.
  l.bands = {header, detail, totalsBand("SUBTOTAL", false), totalsBand("TOTALS", true)};
  return l;
}

namespace {

// Writes only title, hours and amount per line: unlike the detail register, no hours or amount
// totals and no rates.
void earningsCells(BandWriter& b, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    b.text(n("LOC:EARNING_", i), l ? l->title : "");
    b.value(n("LOC:HRS_", i), l ? l->hours : rt::Decimal());
    b.value(n("LOC:EARNINGAMT_", i), l ? l->amount : rt::Decimal());
  }
}

}  // namespace

// Dereferences f.check. LOC:TYPE takes checkNumberCaption, and LOC:DEDTOT takes the deductions
// table's total, since this register shows deductions as that one amount.
void EarningsRegisterPrinter::printCheck(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  BandWriter b = band("DETAIL");
  b.text("PACH:EmpID", c.EmpID);
  b.text("LOC:TYPE", checkNumberCaption(c));
  b.value("PACH:CheckNo", c.CheckNo);
  b.value("LOC:DEDTOT", f.deductions.amount);
  b.value("PACH:FWTAmount", c.FWTAmount);
  b.value("PACH:SSFICAAmount", c.SSFICAAmount);
  b.text("LOC:LASTFIRST", lastFirst(c));
  b.value("PACH:CheckIssueDate", c.CheckIssueDate);
  b.value("PACH:GrossAmount", c.GrossAmount);
  b.text("LOC:STATETITLE", stateTaxTitle(c));
  b.value("PACH:SWTAmount", c.SWTAmount);
  b.value("LOC:MEDICARE", c.medicare());
  b.text("PACH:PayrollID", c.PayrollID);
  b.text("PACH:MainDeptID", c.MainDeptID);
  b.value("PACH:PeriodEndDate", c.PeriodEndDate);
  b.value("PACH:NetAmount", c.NetAmount);
  b.text("LOC:LOCALTITLE", localTaxTitle(c));
  b.value("PACH:LWTAmount", c.LWTAmount);
  b.text("LOC:EICTITLE", eicTitle(c.EICAmount));
  b.value("PACH:EICAmount", c.EICAmount);
  earningsCells(b, f.earnings);
  b.print();
  addCsvRow(csvRow(f));
}

// The suffix maps stems to band fields, e.g. "NET" to "LOC:NETSUB" or "LOC:NETTOTAL". Only
// subtotals get the named subtitle.
void EarningsRegisterPrinter::totalsBand(const char* name, const TotalsFacts& t, bool report) {
  BandWriter b = band(name);
  const char* s = report ? "TOTAL" : "SUB";
  auto v = [&](const char* stem, const rt::Decimal& d) { b.value(std::string("LOC:") + stem + s, d); };
  if (!report) b.text("LOC:SUBTITLE", namedSubtitle(order(), t.payrollId, t.deptId, t.empId));
  b.value(report ? "LOC:CHECKCNT" : "LOC:CHECKCNTSUB", t.checks);
  b.text("LOC:VOIDTITLE", voidTitle(t.voidChecks));
  v("DED", t.amounts.deductions);
  v("FWT", t.amounts.federal);
  v("SS", t.amounts.socialSecurity);
  v("GROSS", t.amounts.gross);
  v("SWT", t.amounts.state);
  v("MED", t.amounts.medicare);
  v("NET", t.amounts.net);
  v("LWT", t.amounts.local);
  b.text("LOC:EICTITLE", eicTitle(t.amounts.eic));
  v("EIC", t.amounts.eic);
  // The totals' earnings table fills the same 24-line grid as a check's.
  earningsCells(b, t.earnings);
  b.print();
}

void EarningsRegisterPrinter::printSubtotal(const TotalsFacts& t) { totalsBand("SUBTOTAL", t, false); }
void EarningsRegisterPrinter::printReportTotals(const TotalsFacts& t) { totalsBand("TOTALS", t, true); }

// 19 fixed columns plus 3 per earnings line; with 24 lines this gives 19 + 72 = 91. The order must
// match csvRow's.
std::string EarningsRegisterPrinter::csvHeader() const {
  std::vector<std::string> titles = {"Check #",     "Special Type", "Employee ID",  "Name",        "Payroll",
                                     "Main Dept",   "Pay Period",   "Issue Date",   "Gross Pay",   "Federal W/H",
                                     "State W/H",   "State Code",   "Local W/H",    "Local Code",  "Social Security",
                                     "Medicare",    "Adv EIC",      "Total Deductions", "Net Pay"};
  for (int i = 1; i <= kTableRows; ++i) {
    titles.push_back(n("Earn", i) + " Name");
    titles.push_back(n("Hours", i));
    titles.push_back(n("Earn", i) + " Amount");
  }
  return bands::csvHeader(titles);
}

// Total deductions comes from the deductions table and sits after Adv EIC and before Net Pay, as
// in the header. Every earnings line emits three columns, blank past the table's rows.
std::string EarningsRegisterPrinter::csvRow(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  CsvLine line;
  line.number(c.CheckNo, "n09B")
      .text(checkNumberCaption(c))
      .text(c.EmpID)
      .text(lastFirst(c))
      .text(c.PayrollID)
      .text(c.MainDeptID)
      .date(c.PeriodEndDate)
      .date(c.CheckIssueDate)
      .number(c.GrossAmount, "N-15.2")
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
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(f.earnings, i);
    line.text(l ? l->title : "").number(l ? l->hours : rt::Decimal(), "n6.2B");
    line.number(l ? l->amount : rt::Decimal(), "n-13.2B");
  }
  return line.str();
}

// Deduction lines are requested along with earnings, but only the deductions table's total amount
// is read, by printCheck and csvRow.
RegisterReportSpec earningsRegisterSpec() {
  RegisterReportSpec s;
  s.procedureName = "PrintCheckRegisterDetEarnReport";
  s.layout = earningsRegisterLayout();
  s.pdfStem = "CHKREGDTERN";
  s.lines = {.deductions = true, .earnings = true};
  s.features = {.earnings = true};
  return s;
}

// The same snapshot of choices goes to the printer and to the runner.
void PrintCheckRegisterDetEarnReport() {
  const RegisterChoices choices = registerModule().snapshot();
  EarningsRegisterPrinter printer(choices);
  runRegisterReport(earningsRegisterSpec(), printer, choices);
}

}  // namespace travune

// Exposes the register as a payroll report.
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERDETEARNREPORT,
                     "PrintCheckRegisterDetEarnReport", travune::PrintCheckRegisterDetEarnReport,
                     "Payroll", QEV_REPORT, "Check register with each check's earnings");
