#pragma once
// The summary check register: three lines of amounts per check (hours, gross, taxes, Social
// Security and Medicare together, deductions, advance EIC, net), subtotals under a fixed caption
// per order, report totals; one CSV line of 19 columns per check.

#include "travune/register_report.h"

namespace travune {

// Thread-safety: used by one run.
class SummaryRegisterPrinter : public LayoutPrinter {
 public:
  using LayoutPrinter::LayoutPrinter;
  void printCheck(const CheckFacts& facts) override;
  void printSubtotal(const TotalsFacts& facts) override;
  void printReportTotals(const TotalsFacts& facts) override;
  std::string csvHeader() const override;
  static std::string csvRow(const CheckFacts& facts);

 private:
  void totalsBand(const char* band, const TotalsFacts& facts, bool report);
};

rt::report::ReportLayout summaryRegisterLayout();
RegisterReportSpec summaryRegisterSpec();

void PrintCheckRegisterSummaryReport();

}  // namespace travune
