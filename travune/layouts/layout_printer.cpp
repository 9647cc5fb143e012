#include "travune/layouts/layout_printer.h"

#include "travune/layouts/register_records.h"
#include "travune/layouts/register_selection.h"

namespace travune {

void LayoutPrinter::openReport() {
  bands::BandWriter heading = band("HEADER");
  heading.text("PACO:COMPANYNAME", payrollCompanyName());
  heading.text("LOC:TITLE1", orderTitle(choices_));
  heading.text("LOC:DATETITLE", dateTitle(choices_));
}

void LayoutPrinter::printCheck(const CheckFacts& facts) {
  bands::BandWriter b = band("DETAIL");
  cells_.check(b, facts, choices_);
  b.print();
  if (!csv_) return;
  if (!headerAdded_) {
    csv_->add(cells_.csvHeader());
    headerAdded_ = true;
  }
  csv_->add(cells_.csvRow(facts));
}

void LayoutPrinter::printTotals(const TotalsFacts& t, bool report) {
  bands::BandWriter b = band(report ? "TOTALS" : "SUBTOTAL");
  if (!report)
    b.text("LOC:SUBTITLE", cells_.namedSubtitle
                               ? namedSubtitle(choices_.order(), t.payrollId, t.deptId, t.empId)
                               : fixedSubtitle(choices_.order()));
  writeTotals(b, t, report, cells_.totals);
  if (cells_.totalsTables) cells_.totalsTables(b, t);
  b.print();
}

void LayoutPrinter::endPage() {
  if (run_) run_->report().endPage();
}

bands::BandWriter LayoutPrinter::band(std::string name) {
  rt::report::Report& report = run_->report();
  if (indexed_ != &report) {
    indexes_.clear();
    indexed_ = &report;
  }
  auto it = indexes_.find(name);
  if (it == indexes_.end())
    it = indexes_.emplace(name, bands::BandWriter::indexOf(report.band(name))).first;
  return bands::BandWriter(report, std::move(name), &it->second);
}

}  // namespace travune
