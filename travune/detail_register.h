#pragma once
// The detail check register and its variant with earnings rates: one block per check with its
// departments, deductions and earnings, named subtotals per payroll, department or employee, and
// the report totals; one CSV line of 156 columns per check (the same for both variants).

#include "travune/detail_register_layout.h"
#include "travune/register_report.h"

namespace travune {

// Thread-safety: used by one run.
class DetailRegisterPrinter : public LayoutPrinter {
 public:
  DetailRegisterPrinter(RegisterChoices choices, bool withRates)
      : LayoutPrinter(std::move(choices)), withRates_(withRates) {}
  void printCheck(const CheckFacts& facts) override;
  void printSubtotal(const TotalsFacts& facts) override;
  void printReportTotals(const TotalsFacts& facts) override;
  std::string csvHeader() const override;
  // The check's CSV line.
  static std::string csvRow(const CheckFacts& facts);

 private:
  void totalsBand(const char* band, const TotalsFacts& facts, bool report);
  bool withRates_;
};

RegisterReportSpec detailRegisterSpec(bool withRates);

void PrintCheckRegisterDetailReport();
void PrintPAYCheckRegDtlWithRatesReport();

}  // namespace travune
