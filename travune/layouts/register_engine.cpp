/*
 * Drives a register run. Each check taken gets its tables built, is added to the running group and
 * report totals, and then goes to the printer. A change of group key first closes the previous
 * group with a subtotal. Lines are summed per group and folded into tables when the group closes.
 * The report's deductions come from each closed group's merged lines, while its earnings come
 * straight from the checks. endOfData or endOfRange must follow the last check: each closes the
 * open group and decides whether the report totals print.
 */
#include "travune/layouts/register_engine.h"

#include "runtime/core/strings.h"
#include "travune/layouts/register_selection.h"

namespace travune {

namespace {

// In payroll order a subtotal keeps lines apart by id. In every other order, lines with the same
// title merge, as the report deductions always do.
LineSort groupDeductionSort(RegisterOrder order) {
  return order == RegisterOrder::PayrollId ? LineSort::ById : LineSort::ByTitle;
}

LineSort groupEarningSort(RegisterOrder order, const RegisterFeatures& f) {
  return order == RegisterOrder::PayrollId ? LineSort::ById
         : f.rankedEarnings                ? LineSort::ByRankTitle
                                           : LineSort::ByTitle;
}

LineSort reportEarningSort(const RegisterFeatures& f) {
  return f.rankedEarnings ? LineSort::ByRankTitle : LineSort::ByTitle;
}

}  // namespace

// The initializers rely on the member order in the header. order_ reads choices_ after the move,
// and the sort arguments read order_ and features_, so these must stay declared before the
// LineSums members.
RegisterEngine::RegisterEngine(RegisterChoices choices, RegisterFeatures features,
                               RegisterPrinter& printer)
    : choices_(std::move(choices)),
      order_(choices_.order()),
      features_(features),
      printer_(printer),
      groupDeductions_(groupDeductionSort(order_)),
      groupEarnings_(groupEarningSort(order_, features_)),
      reportDeductionLines_(LineSort::ByTitle),
      reportEarnings_(reportEarningSort(features_)) {}

bool RegisterEngine::grouped() const {
  return ordersInGroups(order_);
}

void RegisterEngine::takeCheck(const CheckRecord& check, const CheckLines& lines) {
  if (!started_) {
    started_ = true;
    payrollId_ = check.PayrollID;
    deptId_ = check.MainDeptID;
    empId_ = check.EmpID;
  } else if (grouped()) {
    // Payroll order compares payroll ids and the two department orders compare the main
    // department; every other order compares the employee id.
    const std::string held =
        order_ == RegisterOrder::PayrollId                                              ? payrollId_
        : (order_ == RegisterOrder::DeptCheck || order_ == RegisterOrder::DeptLastName) ? deptId_
                                                                                        : empId_;
    // A key change closes the old group before this check is handled, so the subtotal prints
    // first. The page break follows it even when NoSubtotals hides the subtotal band.
    if (rt::clip(held) != groupKey(order_, check)) {
      subtotal(&check);
      if (choices_.PageBreak == 'Y') printer_.endPage();
    }
  }

  CheckFacts facts;
  facts.check = &check;
  if (features_.departments) {
    // Departments past kDepartmentRows are dropped from the printed list.
    const size_t n = std::min(lines.departments.size(), static_cast<size_t>(kDepartmentRows));
    facts.departments.assign(lines.departments.begin(), lines.departments.begin() + n);
  }
  facts.deductions = checkDeductions(lines.deductions);
  facts.earnings = checkEarnings(lines.earnings);
  if (choices_.SsPc == 'Y') facts.socialSecurityBase = socialSecurityBase(lines);
  // accumulate runs before printCheck, so the counts already include this check when the layout
  // prints it.
  accumulate(check, facts, lines);
  printer_.printCheck(facts);
}

void RegisterEngine::accumulate(const CheckRecord& c, const CheckFacts& facts,
                                const CheckLines& lines) {
  ++group_.checks;
  ++report_.checks;
  if (c.isVoid()) {
    ++group_.voidChecks;
    ++report_.voidChecks;
  }
  // Every check counts, void ones included, but its amounts are added only when amountsCount
  // allows. The tests show a void check's amounts counting only when outstanding and cleared
  // checks are not chosen.
  if (!amountsCount(c, choices_)) return;
  for (RegisterAmounts* a : {&group_.amounts, &report_.amounts}) {
    a->gross += c.GrossAmount;
    a->net += c.NetAmount;
    a->deductions += facts.deductions.amount;
    a->socialSecurity += c.SSFICAAmount;
    a->medicare += c.medicare();
    a->federal += c.FWTAmount;
    a->state += c.SWTAmount;
    a->local += c.LWTAmount;
    a->eic += c.EICAmount;
    a->hours += facts.earnings.hours;
  }
  // Every deduction and earning with an amount reaches the group's table, the rows the check
  // shows in its "24+" row included.
  if (features_.deductions)
    for (const PayLine& d : lines.deductions)
      if (!d.amount.isZero()) groupDeductions_.add(d);
  // Earnings reach the report's sums here, whereas report deductions arrive only through the
  // merged lines in subtotal.
  if (features_.earnings)
    for (const PayLine& e : lines.earnings)
      if (!e.amount.isZero()) {
        groupEarnings_.add(e);
        reportEarnings_.add(e);
      }
}

void RegisterEngine::subtotal(const CheckRecord* current) {
  TotalsFacts facts;
  facts.amounts = group_.amounts;
  facts.checks = group_.checks;
  facts.voidChecks = group_.voidChecks;
  facts.payrollId = payrollId_;
  facts.deptId = deptId_;
  facts.empId = empId_;
  if (features_.deductions) {
    std::vector<PayLine> merged;
    // foldDeductions also fills merged with the group's lines combined; those merged lines, not
    // the raw rows, feed the report's deductions.
    facts.deductions = foldDeductions(groupDeductions_.rows(), groupDeductionSort(order_), &merged);
    reportDeductionLines_.add(merged);
  }
  if (features_.earnings)
    facts.earnings = foldEarnings(groupEarnings_.rows(), groupEarningSort(order_, features_));
  // A group counts as closed only if it had checks in a grouped order, even when NoSubtotals hides
  // its band. endOfData and endOfRange rely on this count.
  if (group_.checks != 0 && grouped()) {
    ++groupsClosed_;
    if (choices_.NoSubtotals == 'N') printer_.printSubtotal(facts);
  }
  group_ = Running{};
  groupDeductions_.clear();
  groupEarnings_.clear();
  // current is null at the end of data or of the range; otherwise its keys become those of the new
  // group.
  if (current) {
    payrollId_ = current->PayrollID;
    deptId_ = current->MainDeptID;
    empId_ = current->EmpID;
  }
}

void RegisterEngine::reportTotals() {
  TotalsFacts facts;
  facts.amounts = report_.amounts;
  facts.checks = report_.checks;
  facts.voidChecks = report_.voidChecks;
  if (features_.deductions)
    facts.deductions = foldDeductions(reportDeductionLines_.rows(), LineSort::ByTitle);
  if (features_.earnings)
    facts.earnings = foldEarnings(reportEarnings_.rows(), reportEarningSort(features_));
  // No report totals band is printed when no check was taken.
  if (report_.checks != 0) printer_.printReportTotals(facts);
  reportDeductionLines_.clear();
  reportEarnings_.clear();
}

void RegisterEngine::endOfData() {
  subtotal(nullptr);
  if (grouped()) {
    // With fewer than two groups closed, the single subtotal already covers the report, so the
    // totals are skipped. For example, payrolls A, A, B close two groups and print totals 3.
    if (groupsClosed_ < 2) return;
    if (choices_.PageBreak == 'Y') printer_.endPage();
  }
  reportTotals();
}

void RegisterEngine::endOfRange() {
  subtotal(nullptr);
  if (grouped()) {
    // In a grouped order, range totals print only when the range can span groups and more than one
    // group closed, so a range of one payroll ends on its subtotal.
    if (!rangeSpansGroups(order_, choices_) || groupsClosed_ <= 1) return;
    if (choices_.PageBreak == 'Y') printer_.endPage();
  } else if (choices_.PageBreak == 'Y' && features_.pageBreakBeforeRangeTotals) {
    printer_.endPage();
  }
  reportTotals();
}

}  // namespace travune
