/*
 * Checks the choices of a statement criteria window in a fixed order and returns the first failure
 * as a message id, field text and focus control. rangeMessage decides a single range, and
 * checkRange turns its id into a CriteriaFailure. checkAgingPeriods first looks at all four
 * periods for a zero, then checks that they rise. validateCriteria may write into the range ends
 * of the module it checks.
 */
#include "zorpel/statements/criteria/criteria_validation.h"

#include "runtime/core/strings.h"

namespace zorpel {

namespace {

std::string clipped(const std::string& s) {
  return rt::clip(s);
}

// 0 when the range passes, else the message id.
int rangeMessage(const std::string& start, std::string& end) {
  const std::string from = clipped(start);
  if (!from.empty()) {
    if (clipped(end).empty()) end = start;
    return clipped(end) < from ? criteria_error::kEndBeforeStart : 0;
  }
  return clipped(end).empty() ? 0 : criteria_error::kIncompleteRange;
}

}  // namespace

std::optional<CriteriaFailure> checkRange(const std::string& start, std::string& end,
                                          const char* field, int focus,
                                          const char* incompleteField) {
  const int id = rangeMessage(start, end);
  if (id == 0) return std::nullopt;
  // The other field text is used only for an end without a start; an end before its start always
  // names `field`.
  const char* name =
      id == criteria_error::kIncompleteRange && incompleteField ? incompleteField : field;
  return CriteriaFailure{id, name, focus};
}

std::optional<CriteriaFailure> checkAgingPeriods(const StatementModule& m,
                                                 const int (&entries)[4]) {
  const int periods[4] = {m.AgingPeriod1, m.AgingPeriod2, m.AgingPeriod3, m.AgingPeriod4};
  // All four periods are checked for zero before any ordering check runs, so e.g. 30, 20, 0, 120
  // reports period 3 as invalid rather than period 1 as out of order.
  for (int n = 0; n < 4; ++n)
    if (periods[n] == 0)
      return CriteriaFailure{criteria_error::kInvalid, "Aging Period " + std::to_string(n + 1),
                             entries[n]};
  // Each period must be strictly less than the next: e.g. 30, 60, 60, 120 fails at period 2, and
  // the focus goes to entries[1].
  for (int n = 0; n < 3; ++n)
    if (periods[n] >= periods[n + 1])
      return CriteriaFailure{criteria_error::kAgingOrder, "Aging Period " + std::to_string(n + 1),
                             entries[n]};
  return std::nullopt;
}

std::optional<CriteriaFailure> validateCriteria(StatementModule& m, CriteriaKind kind) {
  using namespace criteria;
  std::optional<CriteriaFailure> f;
  // Only the range of the chosen statement order is checked; a code other than C, S, Z or N checks
  // none. Under N, only the preliminary window checks the name range.
  switch (m.ReportOrderCode) {
    case 'C':
      f = checkRange(m.StartCustCode, m.EndCustCode, "Customer Code", kStartCustCode);
      break;
    case 'S':
      f = checkRange(m.StartSortName, m.EndSortName, "Sort Name", kStartSortName);
      break;
    case 'Z':
      f = checkRange(m.StartZipCode, m.EndZipCode, "Zip Code", kStartZipCode);
      break;
    case 'N':
      if (kind == CriteriaKind::Preliminary)
        f = checkRange(m.StartCustName, m.EndCustName, "Cust Name", kStartCustName,
                       "Customer Name");
      break;
    default:
      break;
  }
  if (f) return f;
  // These two ranges are checked whatever the order, and an empty end is filled here too.
  if ((f = checkRange(m.StartBillingCycle, m.EndBillingCycle, "Billing Cycle", kStartCycle)))
    return f;
  if ((f = checkRange(m.StartCustType, m.EndCustType, "Customer Type", kStartCustType))) return f;

  // A date below 4 (1 January 1801) counts as no date.
  if (m.LastStatementDate < 4)
    return CriteriaFailure{criteria_error::kRequired, "Last Statement Date", kLastDate};
  if (m.StatementDate < 4)
    return CriteriaFailure{criteria_error::kRequired, "Statement Date", kStatementDate};
  // Equal dates fail as well: the statement date must come strictly after the last statement date.
  if (m.StatementDate <= m.LastStatementDate)
    return CriteriaFailure{criteria_error::kDatesOutOfOrder, "Statement Date", kStatementDate};

  return checkAgingPeriods(m, {kAging1, kAging2, kAging3, kAging4});
}

}  // namespace zorpel
