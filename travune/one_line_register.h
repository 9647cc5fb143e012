#pragma once
// The one-line check register: a list with one line per check (number, dates, payroll,
// department, employee, type, gross, net, status), subtotals of checks, void checks, gross and
// net under a fixed caption per order, report totals; one CSV line of 11 columns per check.

#include "travune/register_report.h"

namespace travune {

// Thread-safety: used by one run.
class OneLineRegisterPrinter : public LayoutPrinter {
 public:
  using LayoutPrinter::LayoutPrinter;
  void printCheck(const CheckFacts& facts) override;
  void printSubtotal(const TotalsFacts& facts) override;
  void printReportTotals(const TotalsFacts& facts) override;
  std::string csvHeader() const override;
  static std::string csvRow(const CheckRecord& check);
};

rt::report::ReportLayout oneLineRegisterLayout();
RegisterReportSpec oneLineRegisterSpec();

void PrintCheckRegisterOneLineReport();

}  // namespace travune
