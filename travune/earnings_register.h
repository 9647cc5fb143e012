#pragma once
// The register with detailed earnings and summary deductions: each check's earnings in a table
// of 24 lines (title, hours, amount) and its deductions as one amount; the subtotal and report
// totals bands carry earnings tables of the same shape; one CSV line of 91 columns per check.

#include "travune/register_report.h"

namespace travune {

// Thread-safety: used by one run.
class EarningsRegisterPrinter : public LayoutPrinter {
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

rt::report::ReportLayout earningsRegisterLayout();
RegisterReportSpec earningsRegisterSpec();

void PrintCheckRegisterDetEarnReport();

}  // namespace travune
