/*
 * Writes a register's output into its layout's bands. openReport fills HEADER, each check fills
 * and prints DETAIL and adds a CSV line, and each subtotal or report total fills SUBTOTAL or
 * TOTALS. Anything specific to a layout goes through the LayoutCells callbacks. attach must run
 * before any band is written, because band() dereferences run_ without a check.
 */
#include "travune/layouts/layout_printer.h"

#include "travune/layouts/register_records.h"
#include "travune/layouts/register_selection.h"

namespace travune {

LayoutPrinter::Handles LayoutPrinter::Handles::resolve(const rt::report::ReportLayout& layout,
                                                       const LayoutCells& cells) {
  return {.company = layout.handle("HEADER", "PACO:COMPANYNAME"),
          .orderTitle = layout.handle("HEADER", "LOC:TITLE1"),
          .dateTitle = layout.handle("HEADER", "LOC:DATETITLE"),
          .subtitle = layout.handle("SUBTOTAL", "LOC:SUBTITLE"),
          .subtotal = TotalsHandles::resolve(layout, false, cells.totals),
          .totals = TotalsHandles::resolve(layout, true, cells.totals)};
}

void LayoutPrinter::openReport() {
  bands::BandWriter heading = band("HEADER");
  heading.text(handles_.company, payrollCompanyName());
  heading.text(handles_.orderTitle, orderTitle(choices_));
  heading.text(handles_.dateTitle, dateTitle(choices_));
}

void LayoutPrinter::printCheck(const CheckFacts& facts) {
  bands::BandWriter b = band("DETAIL");
  cells_.check(b, facts, choices_);
  b.print();
  // The CSV header is added just before the first check's line, so a run with no checks adds no
  // CSV lines at all.
  if (!headerAdded_) {
    run_->addCsvLine(cells_.csvHeader());
    headerAdded_ = true;
  }
  run_->addCsvLine(cells_.csvRow(facts));
}

void LayoutPrinter::printTotals(const TotalsFacts& t, bool report) {
  bands::BandWriter b = band(report ? "TOTALS" : "SUBTOTAL");
  // Only subtotals get a subtitle: either the named group (for example "PAYROLL BW1 TOTALS") or
  // the order's fixed caption.
  if (!report)
    b.text(handles_.subtitle, cells_.namedSubtitle
                                  ? namedSubtitle(choices_.order(), t.payrollId, t.deptId, t.empId)
                                  : fixedSubtitle(choices_.order()));
  writeTotals(b, report ? handles_.totals : handles_.subtotal, t, cells_.totals);
  // Layouts without tables in their totals bands leave totalsTables empty.
  if (cells_.totalsTables) cells_.totalsTables(b, t, report);
  b.print();
}

void LayoutPrinter::endPage() {
  // Unlike band(), endPage does nothing when no run is attached.
  if (run_) run_->report().endPage();
}

bands::BandWriter LayoutPrinter::band(std::string name) {
  return bands::BandWriter(run_->report(), std::move(name));
}

}  // namespace travune
