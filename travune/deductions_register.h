#pragma once
// The register with summary earnings and detailed deductions: each check's deductions in a table
// of 24 lines with its total deductions, its total hours, and on request its Social Security as
// a percent of its Social Security base; the subtotal and report totals bands carry deductions
// tables of the same shape and the hours; one CSV line of 66 columns per check.

#include "travune/register_report.h"

namespace travune {

// Thread-safety: used by one run.
class DeductionsRegisterPrinter : public LayoutPrinter {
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

rt::report::ReportLayout deductionsRegisterLayout();
RegisterReportSpec deductionsRegisterSpec(const RegisterChoices& choices);

void PrintCheckRegisterDetDedReport();

}  // namespace travune
