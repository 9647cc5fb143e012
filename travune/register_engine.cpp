/*
 * Turns checks, read in view order, into printed checks, group subtotals and report totals.
 * takeCheck is called once per check and then exactly one of endOfData or endOfRange; the held
 * group keys, the running totals and the pay lines gathered for the group and the report are
 * shared state between these calls.
 */
#include "travune/register_engine.h"

#include "runtime/core/strings.h"
#include "travune/register_selection.h"

namespace travune {

RegisterEngine::RegisterEngine(RegisterChoices choices, RegisterFeatures features, RegisterPrinter& printer)
    : choices_(std::move(choices)), order_(choices_.order()), features_(features), printer_(printer) {}

bool RegisterEngine::grouped() const { return ordersInGroups(order_); }

void RegisterEngine::takeCheck(const CheckRecord& check, const CheckLines& lines) {
  // The first check only sets the held keys; there is no earlier group to close.
  if (!started_) {
    started_ = true;
    payrollId_ = check.PayrollID;
    deptId_ = check.MainDeptID;
    empId_ = check.EmpID;
  } else if (grouped()) {
    // The held key follows the order: payroll for payroll order, department for the two department
    // orders, employee for the rest.
    const std::string held = order_ == RegisterOrder::PayrollId ? payrollId_
                             : (order_ == RegisterOrder::DeptCheck || order_ == RegisterOrder::DeptLastName)
                                 ? deptId_
                                 : empId_;
    // The held key is clipped before comparing; held "BW1 " against a check in "BW2" differs, so
    // BW1's subtotal prints before this check.
    if (rt::clip(held) != groupKey(order_, check)) {
      // Passing the check makes subtotal take the new group's keys from it after closing the old
      // group.
      subtotal(&check);
      if (choices_.PageBreak == 'Y') printer_.endPage();
    }
  }

  CheckFacts facts;
  facts.check = &check;
  if (features_.departments) {
    // At most kDepartmentRows department lines are kept per check.
    const size_t n = std::min(lines.departments.size(), static_cast<size_t>(kDepartmentRows));
    facts.departments.assign(lines.departments.begin(), lines.departments.begin() + n);
  }
  facts.deductions = checkDeductions(lines.deductions);
  facts.earnings = checkEarnings(lines.earnings);
  if (choices_.SsPc == 'Y') facts.socialSecurityBase = socialSecurityBase(lines);
  accumulate(check, facts, lines);
  printer_.printCheck(facts);
}

void RegisterEngine::accumulate(const CheckRecord& c, const CheckFacts& facts, const CheckLines& lines) {
  ++group_.checks;
  ++report_.checks;
  // Check and void counts rise before the amountsCount test, so a void check excluded from the
  // amounts still counts.
  if (c.isVoid()) {
    ++group_.voidChecks;
    ++report_.voidChecks;
  }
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
      if (!d.amount.isZero()) groupDeductions_.push_back(d);
  if (features_.earnings)
    for (const PayLine& e : lines.earnings)
      if (!e.amount.isZero()) groupEarnings_.push_back(e);
}

// Folds the group's lines, prints its subtotal when due and resets the group; a null check keeps
// the old keys.
void RegisterEngine::subtotal(const CheckRecord* current) {
  TotalsFacts facts;
  facts.amounts = group_.amounts;
  facts.checks = group_.checks;
  facts.voidChecks = group_.voidChecks;
  facts.payrollId = payrollId_;
  facts.deptId = deptId_;
  facts.empId = empId_;
  const bool byId = order_ == RegisterOrder::PayrollId;
  if (features_.deductions)
    facts.deductions = foldDeductions(groupDeductions_, byId ? LineSort::ById : LineSort::ByTitle,
                                      &reportDeductionLines_);
  if (features_.earnings) {
    // Raw earnings are copied to the report list before folding, and folded again at report
    // totals.
    reportEarnings_.insert(reportEarnings_.end(), groupEarnings_.begin(), groupEarnings_.end());
    facts.earnings = foldEarnings(groupEarnings_, byId                       ? LineSort::ById
                                                  : features_.rankedEarnings ? LineSort::ByRankTitle
                                                                             : LineSort::ByTitle);
  }
  // Only grouped orders with at least one check print a subtotal, and NoSubtotals must be 'N'; the
  // group is reset in every case.
  if (group_.checks != 0 && grouped()) {
    ++groupsClosed_;
    if (choices_.NoSubtotals == 'N') printer_.printSubtotal(facts);
  }
  group_ = Running{};
  groupDeductions_.clear();
  groupEarnings_.clear();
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
  if (features_.deductions) facts.deductions = foldDeductions(reportDeductionLines_, LineSort::ByTitle);
  if (features_.earnings)
    facts.earnings =
        foldEarnings(reportEarnings_, features_.rankedEarnings ? LineSort::ByRankTitle : LineSort::ByTitle);
  // No checks means no totals band; the report lists are cleared either way.
  if (report_.checks != 0) printer_.printReportTotals(facts);
  reportDeductionLines_.clear();
  reportEarnings_.clear();
}

void RegisterEngine::endOfData() {
  subtotal(nullptr);
  if (grouped()) {
    // With fewer than two groups closed, report totals are skipped, so a single-group run ends on
    // its subtotal.
    if (groupsClosed_ < 2) return;
    if (choices_.PageBreak == 'Y') printer_.endPage();
  }
  reportTotals();
}

void RegisterEngine::endOfRange() {
  subtotal(nullptr);
  if (grouped()) {
    // Report totals follow a range only when its range names several groups and more than one
    // group closed.
    if (!rangeSpansGroups(order_, choices_) || groupsClosed_ <= 1) return;
    if (choices_.PageBreak == 'Y') printer_.endPage();
  } else if (choices_.PageBreak == 'Y' && features_.pageBreakBeforeRangeTotals) {
    printer_.endPage();
  }
  reportTotals();
}

}  // namespace travune
