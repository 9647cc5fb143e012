// PrintCheckRegisterDetailReport and PrintPAYCheckRegDtlWithRatesReport.
#include "travune/layouts/detail_register.h"

#include "travune/layouts/detail_register_layout.h"
#include "travune/layouts/register_cells.h"
#include "travune/layouts/register_report.h"
#include "travune/layouts/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

using bands::numbered;

namespace {

// The earnings table with its hours and amount totals.
void earningsTable(bands::BandWriter& b, const LineTable& t, bool withRates) {
  writeEarningRows(b, t, withRates);
  b.value("LOC:HRSTOT", t.hours);
  b.value("LOC:EARNTOT", t.amount);
}

void checkCells(bands::BandWriter& b, const CheckFacts& f, bool withRates) {
  const CheckRecord& c = *f.check;
  writeCheckFields(b, c, detailTypeText(c), {.taxes = true, .fica = true, .eic = true});
  earningsTable(b, f.earnings, withRates);
  writeDeductionRows(b, f.deductions);
  for (int i = 1; i <= kDepartmentRows; ++i) {
    const bool has = i <= static_cast<int>(f.departments.size());
    b.text(numbered("LOC:DEPT_", i), has ? f.departments[i - 1].dept : "");
    b.value(numbered("LOC:DEPTPC_", i), has ? f.departments[i - 1].percent : rt::Decimal());
  }
}

void totalsTables(bands::BandWriter& b, const TotalsFacts& t) {
  earningsTable(b, t.earnings, false);
  writeDeductionRows(b, t.deductions);
}

std::string csvTitles() {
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
  for (int i = 1; i <= 8; ++i) {
    const bool has = i <= static_cast<int>(f.departments.size());
    line.text(has ? f.departments[i - 1].dept : "");
    line.number(has ? f.departments[i - 1].percent : rt::Decimal(), "n-8.3B");
  }
  return line.str();
}

// The CSV line is the same for both variants.
RegisterReportDefinition detailRegisterDefinition(bool withRates) {
  using enum TotalAmount;
  return {.procedureName =
              withRates ? "PrintPAYCheckRegDtlWithRatesReport" : "PrintCheckRegisterDetailReport",
          .layout = detailRegisterLayout(withRates),
          .lines = {.departments = true, .deductions = true, .earnings = true, .ranks = true},
          .features = {.departments = true,
                       .deductions = true,
                       .earnings = true,
                       .rankedEarnings = true},
          .cells = {.check = [withRates](bands::BandWriter& b, const CheckFacts& f,
                                         const RegisterChoices&) { checkCells(b, f, withRates); },
                    .namedSubtitle = true,
                    .totals = {Gross, Deductions, SocialSecurity, Medicare, Federal, State, Local,
                               Eic, Net},
                    .totalsTables = totalsTables,
                    .csvHeader = csvTitles,
                    .csvRow = csvRow}};
}

}  // namespace

RegisterResult runDetailRegister(const RegisterChoices& choices, cmn::OutputPlan plan) {
  return runRegisterReport(detailRegisterDefinition(false), choices, std::move(plan));
}

void PrintCheckRegisterDetailReport() {
  runRegisterOnModule(runDetailRegister, kDetailRegisterPdfStem);
}

RegisterResult runDetailRegisterWithRates(const RegisterChoices& choices, cmn::OutputPlan plan) {
  return runRegisterReport(detailRegisterDefinition(true), choices, std::move(plan));
}

void PrintPAYCheckRegDtlWithRatesReport() {
  runRegisterOnModule(runDetailRegisterWithRates, kDetailRegisterPdfStem);
}

}  // namespace travune

QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTCHECKREGISTERDETAILREPORT,
                     "PrintCheckRegisterDetailReport", travune::PrintCheckRegisterDetailReport,
                     "Payroll", QEV_REPORT, "Detail Check Register");
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, PRINTPAYCHECKREGDTLWITHRATESREPORT,
                     "PrintPAYCheckRegDtlWithRatesReport",
                     travune::PrintPAYCheckRegDtlWithRatesReport, "Payroll", QEV_REPORT,
                     "Detail Check Register With Earnings Rates");
