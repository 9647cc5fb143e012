// PrintCheckRegisterDetailReport and PrintPAYCheckRegDtlWithRatesReport.
#include "travune/layouts/detail_register.h"

#include <memory>

#include "travune/layouts/detail_register_layout.h"
#include "travune/layouts/register_cells.h"
#include "travune/layouts/register_report.h"
#include "travune/layouts/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

using bands::numbered;

namespace {

// An earnings table with its hours and amount totals.
struct EarningsTableHandles {
  EarningRowHandles rows;
  ControlHandle hours, amount;
  static EarningsTableHandles resolve(const rt::report::ReportLayout& layout, std::string_view band,
                                      bool withRates) {
    // The rows come with or without a rate column. The hours and amount totals are looked up in
    // the same band as LOC:HRSTOT and LOC:EARNTOT.
    return {EarningRowHandles::resolve(layout, band, withRates), layout.handle(band, "LOC:HRSTOT"),
            layout.handle(band, "LOC:EARNTOT")};
  }
};

// Fills the rows first, then the table's hours and amount totals, all taken from the same
// LineTable.
void earningsTable(bands::BandWriter& b, const EarningsTableHandles& h, const LineTable& t) {
  writeEarningRows(b, h.rows, t);
  b.value(h.hours, t.hours);
  b.value(h.amount, t.amount);
}

// The tables of one band: earnings and deductions.
struct TablesHandles {
  EarningsTableHandles earnings;
  DeductionRowHandles deductions;
  static TablesHandles resolve(const rt::report::ReportLayout& layout, std::string_view band,
                               bool withRates) {
    return {EarningsTableHandles::resolve(layout, band, withRates),
            DeductionRowHandles::resolve(layout, band)};
  }
};

// The controls the register fills beyond the totals' amounts: the check band's, with its
// departments, and the tables of the subtotal and report totals bands (earnings without rates).
struct CellHandles {
  CheckFieldHandles fields;
  TablesHandles tables, subtotalTables, totalTables;
  std::array<ControlHandle, kDepartmentRows> dept, deptPercent;
  static CellHandles resolve(const rt::report::ReportLayout& layout, bool withRates) {
    // Only the check band's earnings follow withRates. The subtotal and report totals bands are
    // resolved without rates because their earnings tables have no rate column in either layout.
    CellHandles h{CheckFieldHandles::resolve(layout, {.taxes = true, .fica = true, .eic = true}),
                  TablesHandles::resolve(layout, "DETAIL", withRates),
                  TablesHandles::resolve(layout, "SUBTOTAL", false),
                  TablesHandles::resolve(layout, "TOTALS", false),
                  {},
                  {}};
    // Control names count from 1 (LOC:DEPT_1) while the arrays count from 0.
    for (int i = 1; i <= kDepartmentRows; ++i) {
      const auto r = static_cast<size_t>(i - 1);
      h.dept[r] = layout.handle("DETAIL", numbered("LOC:DEPT_", i));
      h.deptPercent[r] = layout.handle("DETAIL", numbered("LOC:DEPTPC_", i));
    }
    return h;
  }
};

void checkCells(bands::BandWriter& b, const CellHandles& h, const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  // The type text here comes from detailTypeText, where the deductions register uses
  // checkNumberCaption.
  writeCheckFields(b, h.fields, c, detailTypeText(c));
  earningsTable(b, h.tables.earnings, f.earnings);
  writeDeductionRows(b, h.tables.deductions, f.deductions);
  // Every department row is written for each check. Rows past the check's departments get empty
  // text and a default Decimal, so with three departments, rows 4 to kDepartmentRows get these.
  for (int i = 1; i <= kDepartmentRows; ++i) {
    const bool has = i <= static_cast<int>(f.departments.size());
    const auto r = static_cast<size_t>(i - 1);
    b.text(h.dept[r], has ? f.departments[r].dept : "");
    b.value(h.deptPercent[r], has ? f.departments[r].percent : rt::Decimal());
  }
}

void totalsTables(bands::BandWriter& b, const CellHandles& h, const TotalsFacts& t, bool report) {
  // The subtotal and report totals bands have tables of the same shape, so one pair of helpers
  // fills either.
  const TablesHandles& tables = report ? h.totalTables : h.subtotalTables;
  earningsTable(b, tables.earnings, t.earnings);
  writeDeductionRows(b, tables.deductions, t.deductions);
}

std::string csvTitles() {
  // Twelve amount titles follow the check's own, then three per earning row, two per deduction row
  // and two for each of eight departments. The twenty-third earning amount's title reads "Earning
  // Amount 23", where the others read "Earning Amt" and the number.
  std::vector<std::string> titles = checkCsvTitles(
      {"Total Hours", "Gross Pay", "Total Deducts", "Social Security", "Medicare", "Federal W/H",
       "State W/H", "State Code", "Local W/H", "Local Code", "Adv EIC", "Net Pay"});
  for (int i = 1; i <= kTableRows; ++i) {
    titles.push_back(numbered("Earning ", i));
    titles.push_back(numbered("Hours ", i));
    titles.push_back(i == 23 ? "Earning Amount 23" : numbered("Earning Amt ", i));
  }
  for (int i = 1; i <= kTableRows; ++i) {
    titles.push_back(numbered("Deduct ", i));
    titles.push_back(numbered("Deduct Amt ", i));
  }
  for (int i = 1; i <= 8; ++i) {
    titles.push_back(numbered("Dept ", i));
    titles.push_back(numbered("Dept ", i) + " PC");
  }
  return bands::csvHeader(titles);
}

std::string csvRow(const CheckFacts& f) {
  const CheckRecord& c = *f.check;
  bands::CsvLine line = checkCsvLine(c, detailTypeText(c));
  // Values follow csvTitles' order. Total Deducts is the total of the check's deduction lines, not
  // a check history amount.
  line.number(f.earnings.hours, "N7.2")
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
  addEarningColumns(line, f.earnings);
  addDeductionColumns(line, f.deductions);
  // Eight department pairs are written whatever the check has, with empty text and a default
  // Decimal past its departments, so every line has the same column count. The index is read only
  // when has is true.
  for (int i = 1; i <= 8; ++i) {
    const bool has = i <= static_cast<int>(f.departments.size());
    line.text(has ? f.departments[i - 1].dept : "");
    line.number(has ? f.departments[i - 1].percent : rt::Decimal(), "n-8.3B");
  }
  return line.str();
}

}  // namespace

// The CSV line is the same for both variants.
RegisterReportDefinition detailRegisterDefinition(bool withRates) {
  using enum TotalAmount;
  rt::report::ReportLayout layout = detailRegisterLayout(withRates);
  // Handles are resolved before the layout is moved into the definition, and both lambdas share
  // them.
  const auto h = std::make_shared<const CellHandles>(CellHandles::resolve(layout, withRates));
  // The check lambda ignores the choices. Apart from the rate cells, withRates changes only the
  // procedure name and the layout.
  return {.procedureName =
              withRates ? "PrintPAYCheckRegDtlWithRatesReport" : "PrintCheckRegisterDetailReport",
          .layout = std::move(layout),
          .lines = {.departments = true, .deductions = true, .earnings = true, .ranks = true},
          .features = {.departments = true,
                       .deductions = true,
                       .earnings = true,
                       .rankedEarnings = true},
          .cells = {.check = [h](bands::BandWriter& b, const CheckFacts& f,
                                 const RegisterChoices&) { checkCells(b, *h, f); },
                    .namedSubtitle = true,
                    .totals = {Gross, Deductions, SocialSecurity, Medicare, Federal, State, Local,
                               Eic, Net},
                    .totalsTables = [h](bands::BandWriter& b, const TotalsFacts& t,
                                        bool report) { totalsTables(b, *h, t, report); },
                    .csvHeader = csvTitles,
                    .csvRow = csvRow}};
}

// Both variants build a fresh definition for each run and share one PDF stem.
RegisterResult runDetailRegister(const RegisterChoices& choices, cmn::OutputPlan plan) {
  return runRegisterReport(detailRegisterDefinition(false), choices, std::move(plan));
}

cmn::WorkOutcome PrintCheckRegisterDetailReport() {
  return runRegisterOnModule(runDetailRegister, kDetailRegisterPdfStem);
}

RegisterResult runDetailRegisterWithRates(const RegisterChoices& choices, cmn::OutputPlan plan) {
  return runRegisterReport(detailRegisterDefinition(true), choices, std::move(plan));
}

cmn::WorkOutcome PrintPAYCheckRegDtlWithRatesReport() {
  return runRegisterOnModule(runDetailRegisterWithRates, kDetailRegisterPdfStem);
}

}  // namespace travune

// Each variant is exported as its own procedure, both with travune::kOpenedFromRegisterWindow.
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERDETAILREPORT,
                     "PrintCheckRegisterDetailReport", travune::PrintCheckRegisterDetailReport,
                     "Payroll", QEV_REPORT, "Detail Check Register",
                     travune::kOpenedFromRegisterWindow);
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTPAYCHECKREGDTLWITHRATESREPORT,
                     "PrintPAYCheckRegDtlWithRatesReport",
                     travune::PrintPAYCheckRegDtlWithRatesReport, "Payroll", QEV_REPORT,
                     "Detail Check Register With Earnings Rates",
                     travune::kOpenedFromRegisterWindow);
