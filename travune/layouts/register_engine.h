#pragma once
// The check register's run over the printed checks, shared by the six layouts: each check's
// tables, the group breaks, the running amounts and counts, the subtotal and report totals
// tables, and when the subtotal, the report totals and the page breaks come. A layout supplies
// only its bands (RegisterPrinter); the engine tells it what to print and when.
//
// Thread-safety: one engine per report run, used on the run's thread.

#include <string>
#include <vector>

#include "travune/layouts/check_record.h"
#include "travune/layouts/line_folding.h"
#include "travune/layouts/line_sums.h"
#include "travune/layouts/register_choices.h"

namespace travune {

// Running amounts of a group or of the report. Wide enough for any payroll: a total never wraps
// or is cut; a band whose picture is too narrow shows the overflow fill.
struct RegisterAmounts {
  rt::Decimal gross, net, deductions, socialSecurity, medicare, federal, state, local, eic, hours;
};

// What a layout's tables hold beyond the check's own amounts.
struct RegisterFeatures {
  bool departments = false;
  bool deductions = false;      // deduction tables in the check, subtotal and report totals bands
  bool earnings = false;        // earning tables in the same bands
  bool rankedEarnings = false;  // group earnings sort by rank, then title (else by title)
  // The one-line register prints the range's report totals straight after the last check.
  bool pageBreakBeforeRangeTotals = true;
};

// One printed check as its band shows it.
struct CheckFacts {
  const CheckRecord* check = nullptr;
  std::vector<DepartmentLine> departments;  // at most 12
  LineTable deductions;                     // the deductions total is deductions.amount
  LineTable earnings;                       // hours and earnings totals
  rt::Decimal socialSecurityBase;
};

// A subtotal or the report totals as their band shows them.
struct TotalsFacts {
  RegisterAmounts amounts;
  long checks = 0;
  long voidChecks = 0;
  // The group being closed (subtotals only).
  std::string payrollId, deptId, empId;
  LineTable deductions;
  LineTable earnings;
};

// A layout's bands. Thread-safety: used by one run.
class RegisterPrinter {
 public:
  virtual ~RegisterPrinter() = default;
  virtual void printCheck(const CheckFacts& facts) = 0;
  virtual void printSubtotal(const TotalsFacts& facts) = 0;
  virtual void printReportTotals(const TotalsFacts& facts) = 0;
  virtual void endPage() = 0;
};

class RegisterEngine {
 public:
  RegisterEngine(RegisterChoices choices, RegisterFeatures features, RegisterPrinter& printer);

  // A check that passed the status and type tests, with its rows.
  void takeCheck(const CheckRecord& check, const CheckLines& lines);
  // The data ended after the last check.
  void endOfData();
  // A check past the end of the order's range was read: the run ends before it.
  void endOfRange();

  long checksPrinted() const { return report_.checks; }
  long groupsClosed() const { return groupsClosed_; }
  const RegisterChoices& choices() const { return choices_; }

 private:
  struct Running {
    RegisterAmounts amounts;
    long checks = 0;
    long voidChecks = 0;
  };
  void subtotal(const CheckRecord* current);
  void reportTotals();
  void accumulate(const CheckRecord& check, const CheckFacts& facts, const CheckLines& lines);
  bool grouped() const;

  RegisterChoices choices_;
  RegisterOrder order_;
  RegisterFeatures features_;
  RegisterPrinter& printer_;
  Running group_, report_;
  long groupsClosed_ = 0;
  bool started_ = false;
  std::string payrollId_, deptId_, empId_;  // keys of the group in progress
  // The group's rows and the report's, summed as they come (the report's deductions from the
  // groups' merged lines, its earnings from the rows).
  LineSums groupDeductions_, groupEarnings_;
  LineSums reportDeductionLines_, reportEarnings_;
};

}  // namespace travune
