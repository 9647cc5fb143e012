// PrintCheckRegisterDetailReport and PrintPAYCheckRegDtlWithRatesReport.
#include "travune/detail_register.h"

#include "travune/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

namespace {

// Builds a numbered cell or title name by appending the decimal index to the stem, e.g.
// n("LOC:HRS_", 3) gives "LOC:HRS_3".
std::string n(const char* stem, int i) { return std::string(stem) + std::to_string(i); }

// Maps a 1-based table line to the table's rows and returns null past the last row, so callers can
// blank that cell; with 5 rows, i = 5 gives &rows[4] and i = 6 gives null. Callers always start at
// 1.
const PayLine* row(const LineTable& t, int i) {
  return i <= static_cast<int>(t.rows.size()) ? &t.rows[static_cast<size_t>(i - 1)] : nullptr;
}

// Writes all kTableRows lines whatever the table's size: past its rows, a line gets an empty title
// and default Decimals. Rows beyond kTableRows are not shown. Rate cells are written only when
// rates is true.
void earningsTable(bands::BandWriter& b, const LineTable& t, bool rates) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    b.text(n("LOC:EARNING_", i), l ? l->title : "");
    b.value(n("LOC:HRS_", i), l ? l->hours : rt::Decimal());
    b.value(n("LOC:EARNINGAMT_", i), l ? l->amount : rt::Decimal());
    if (rates) b.value(n("LOC:EARNRATE_", i), l ? l->rate : rt::Decimal());
  }
  b.value("LOC:HRSTOT", t.hours);
  b.value("LOC:EARNTOT", t.amount);
}

// Same walk as the earnings table, with a title and amount per line; the deductions total comes
// from the table's own amount, not from the check record.
void deductionsTable(bands::BandWriter& b, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    b.text(n("LOC:DEDUCT_", i), l ? l->title : "");
    b.value(n("LOC:DEDUCTAMT_", i), l ? l->amount : rt::Decimal());
  }
  b.value("LOC:DEDTOT", t.amount);
}

// The caption is empty when the amount is zero, so the "Adv EIC" label shows only beside a nonzero
// advance EIC.
std::string eicTitle(const rt::Decimal& eic) { return eic.isZero() ? "" : "Adv EIC"; }

}  // namespace

// Dereferences f.check, so it must be set. Fills the DETAIL band from the check record and its
// line tables, prints the band, then queues the same check's CSV line.
void DetailRegisterPrinter::printCheck(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  bands::BandWriter b = band("DETAIL");
  b.value("PACH:CheckNo", c.CheckNo);
  b.text("LOC:TYPE", detailTypeText(c));
  b.text("PACH:EmpID", c.EmpID);
  b.text("LOC:LASTFIRST", lastFirst(c));
  b.text("PACH:PayrollID", c.PayrollID);
  b.text("PACH:MainDeptID", c.MainDeptID);
  b.value("PACH:PeriodEndDate", c.PeriodEndDate);
  b.value("PACH:CheckIssueDate", c.CheckIssueDate);
  b.value("PACH:GrossAmount", c.GrossAmount);
  b.value("PACH:SSFICAAmount", c.SSFICAAmount);
  b.value("LOC:MEDICARE", c.medicare());
  b.value("PACH:FWTAmount", c.FWTAmount);
  b.text("LOC:STATETITLE", stateTaxTitle(c));
  b.value("PACH:SWTAmount", c.SWTAmount);
  b.text("LOC:LOCALTITLE", localTaxTitle(c));
  b.value("PACH:LWTAmount", c.LWTAmount);
  b.text("LOC:EICTITLE", eicTitle(c.EICAmount));
  b.value("PACH:EICAmount", c.EICAmount);
  b.value("PACH:NetAmount", c.NetAmount);
  // Only the rates variant fills the per-line rate cells.
  earningsTable(b, f.earnings, withRates_);
  deductionsTable(b, f.deductions);
  // Departments beyond kDepartmentRows are not shown; lines past f.departments get an empty name
  // and a default percent.
  for (int i = 1; i <= kDepartmentRows; ++i) {
    const bool has = i <= static_cast<int>(f.departments.size());
    b.text(n("LOC:DEPT_", i), has ? f.departments[i - 1].dept : "");
    b.value(n("LOC:DEPTPC_", i), has ? f.departments[i - 1].percent : rt::Decimal());
  }
  b.print();
  // The CSV line is built by the static csvRow from the same facts, so the printed block and the
  // CSV line agree.
  addCsvRow(csvRow(f));
}

// Shared by the subtotal and report totals bands: the suffix picks the field names, e.g. "GROSS"
// becomes "LOC:GROSSSUB" or "LOC:GROSSTOTAL". Only subtotals get a subtitle, named from order()
// and the group's payroll, department and employee ids.
void DetailRegisterPrinter::totalsBand(const char* name, const TotalsFacts& t, bool report) {
  bands::BandWriter b = band(name);
  const char* s = report ? "TOTAL" : "SUB";
  auto v = [&](const char* stem, const rt::Decimal& d) { b.value(std::string("LOC:") + stem + s, d); };
  if (!report) b.text("LOC:SUBTITLE", namedSubtitle(order(), t.payrollId, t.deptId, t.empId));
  b.value(report ? "LOC:CHECKCNT" : "LOC:CHECKCNTSUB", t.checks);
  b.text("LOC:VOIDTITLE", voidTitle(t.voidChecks));
  v("GROSS", t.amounts.gross);
  v("DED", t.amounts.deductions);
  v("SS", t.amounts.socialSecurity);
  v("MED", t.amounts.medicare);
  v("FWT", t.amounts.federal);
  v("SWT", t.amounts.state);
  v("LWT", t.amounts.local);
  b.text("LOC:EICTITLE", eicTitle(t.amounts.eic));
  v("EIC", t.amounts.eic);
  v("NET", t.amounts.net);
  // Totals never show rates, even in the rates variant.
  earningsTable(b, t.earnings, false);
  deductionsTable(b, t.deductions);
  b.print();
}

void DetailRegisterPrinter::printSubtotal(const TotalsFacts& t) { totalsBand("SUBTOTAL", t, false); }
void DetailRegisterPrinter::printReportTotals(const TotalsFacts& t) { totalsBand("TOTALS", t, true); }

// The column order must match csvRow's. There are 20 fixed columns, 3 per earnings line, 2 per
// deduction line and 2 for each of 8 departments; with 24 table lines this gives 20 + 72 + 48 + 16
// = 156.
std::string DetailRegisterPrinter::csvHeader() const {
  std::vector<std::string> titles = {"Check #",       "Special Type",    "Employee ID", "Name",        "Payroll",
                                     "Main Dept",     "Pay Period",      "Issue Date",  "Total Hours", "Gross Pay",
                                     "Total Deducts", "Social Security", "Medicare",    "Federal W/H", "State W/H",
                                     "State Code",    "Local W/H",       "Local Code",  "Adv EIC",     "Net Pay"};
  for (int i = 1; i <= kTableRows; ++i) {
    titles.push_back(n("Earning ", i));
    titles.push_back(n("Hours ", i));
    titles.push_back(i == 23 ? "Earning Amount 23" : n("Earning Amt ", i));
  }
  for (int i = 1; i <= kTableRows; ++i) {
    titles.push_back(n("Deduct ", i));
    titles.push_back(n("Deduct Amt ", i));
  }
  // Fixed at 8 here and in csvRow, independently of kDepartmentRows.
  for (int i = 1; i <= 8; ++i) {
    titles.push_back(n("Dept ", i));
    titles.push_back(n("Dept ", i) + " PC");
  }
  return bands::csvHeader(titles);
}

// Total hours comes from the earnings table and total deductions from the deductions table; the
// rest comes from the check record. Lines past a table's rows still emit their columns, with an
// empty title and default numbers, so every line has the same width.
std::string DetailRegisterPrinter::csvRow(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  bands::CsvLine line;
  line.number(c.CheckNo, "n09B")
      .text(detailTypeText(c))
      .text(c.EmpID)
      .text(lastFirst(c))
      .text(c.PayrollID)
      .text(c.MainDeptID)
      .date(c.PeriodEndDate)
      .date(c.CheckIssueDate)
      .number(f.earnings.hours, "N7.2")
      .number(c.GrossAmount, "N-15.2")
      .number(f.deductions.amount, "n-12.2")
      .number(c.SSFICAAmount, "n-15.2")
      .number(c.medicare(), "n-15.2")
      .number(c.FWTAmount, "n-15.2")
      .number(c.SWTAmount, "N-12.2")
      .text(c.StateCode)
      .number(c.LWTAmount, "N-12.2")
      .text(c.LocalCode)
      .number(c.EICAmount, "N-12.2")
      .number(c.NetAmount, "N-12.2");
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(f.earnings, i);
    line.text(l ? l->title : "").number(l ? l->hours : rt::Decimal(), "n6.2B");
    line.number(l ? l->amount : rt::Decimal(), "n-13.2B");
  }
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(f.deductions, i);
    line.text(l ? l->title : "").number(l ? l->amount : rt::Decimal(), "n-12.2B");
  }
  for (int i = 1; i <= 8; ++i) {
    const bool has = i <= static_cast<int>(f.departments.size());
    line.text(has ? f.departments[i - 1].dept : "");
    line.number(has ? f.departments[i - 1].percent : rt::Decimal(), "n-8.3B");
  }
  return line.str();
}

// The two variants share the PDF stem and the line and feature selection; only the procedure name
// and the layout depend on withRates.
RegisterReportSpec detailRegisterSpec(bool withRates) {
  RegisterReportSpec s;
  s.procedureName = withRates ? "PrintPAYCheckRegDtlWithRatesReport" : "PrintCheckRegisterDetailReport";
  s.layout = detailRegisterLayout(withRates);
  s.pdfStem = "CHKREGDTAIL";
  s.lines = {.departments = true, .deductions = true, .earnings = true, .ranks = true};
  s.features = {.departments = true, .deductions = true, .earnings = true, .rankedEarnings = true};
  return s;
}

// The choices are taken once, and the same snapshot goes to both the printer and the runner.
void PrintCheckRegisterDetailReport() {
  const RegisterChoices choices = registerModule().snapshot();
  DetailRegisterPrinter printer(choices, false);
  runRegisterReport(detailRegisterSpec(false), printer, choices);
}

void PrintPAYCheckRegDtlWithRatesReport() {
  const RegisterChoices choices = registerModule().snapshot();
  DetailRegisterPrinter printer(choices, true);
  runRegisterReport(detailRegisterSpec(true), printer, choices);
}

}  // namespace travune

// Exposes both variants as payroll reports under their procedure names.
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERDETAILREPORT,
                     "PrintCheckRegisterDetailReport", travune::PrintCheckRegisterDetailReport,
                     "Payroll", QEV_REPORT, "Detail Check Register");
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTPAYCHECKREGDTLWITHRATESREPORT,
                     "PrintPAYCheckRegDtlWithRatesReport",
                     travune::PrintPAYCheckRegDtlWithRatesReport, "Payroll", QEV_REPORT,
                     "Detail Check Register With Earnings Rates");
