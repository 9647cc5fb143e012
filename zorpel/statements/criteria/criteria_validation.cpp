#include "zorpel/statements/criteria/criteria_validation.h"

#include "runtime/core/strings.h"

namespace zorpel {

namespace {

std::string clipped(const std::string& s) {
  return rt::clip(s);
}

// 0 when the range passes, else the message id.
int checkRange(const std::string& start, std::string& end) {
  const std::string from = clipped(start);
  if (!from.empty()) {
    if (clipped(end).empty()) end = start;
    return clipped(end) < from ? criteria_error::kEndBeforeStart : 0;
  }
  return clipped(end).empty() ? 0 : criteria_error::kIncompleteRange;
}

std::optional<CriteriaFailure> range(const std::string& start, std::string& end, const char* field,
                                     int focus, const char* incompleteField = nullptr) {
  const int id = checkRange(start, end);
  if (id == 0) return std::nullopt;
  const char* name =
      id == criteria_error::kIncompleteRange && incompleteField ? incompleteField : field;
  return CriteriaFailure{id, name, focus};
}

}  // namespace

std::optional<CriteriaFailure> validateCriteria(StatementModule& m, CriteriaKind kind) {
  using namespace criteria;
  std::optional<CriteriaFailure> f;
  switch (m.ReportOrderCode) {
    case 'C':
      f = range(m.StartCustCode, m.EndCustCode, "Customer Code", kStartCustCode);
      break;
    case 'S':
      f = range(m.StartSortName, m.EndSortName, "Sort Name", kStartSortName);
      break;
    case 'Z':
      f = range(m.StartZipCode, m.EndZipCode, "Zip Code", kStartZipCode);
      break;
    case 'N':
      if (kind == CriteriaKind::Preliminary)
        f = range(m.StartCustName, m.EndCustName, "Cust Name", kStartCustName, "Customer Name");
      break;
    default:
      break;
  }
  if (f) return f;
  if ((f = range(m.StartBillingCycle, m.EndBillingCycle, "Billing Cycle", kStartCycle))) return f;
  if ((f = range(m.StartCustType, m.EndCustType, "Customer Type", kStartCustType))) return f;

  // A date below 4 (1 January 1801) counts as no date.
  if (m.LastStatementDate < 4)
    return CriteriaFailure{criteria_error::kRequired, "Last Statement Date", kLastDate};
  if (m.StatementDate < 4)
    return CriteriaFailure{criteria_error::kRequired, "Statement Date", kStatementDate};
  if (m.StatementDate <= m.LastStatementDate)
    return CriteriaFailure{criteria_error::kDatesOutOfOrder, "Statement Date", kStatementDate};

  const int periods[4] = {m.AgingPeriod1, m.AgingPeriod2, m.AgingPeriod3, m.AgingPeriod4};
  const int entries[4] = {kAging1, kAging2, kAging3, kAging4};
  for (int n = 0; n < 4; ++n)
    if (periods[n] == 0)
      return CriteriaFailure{criteria_error::kInvalid, "Aging Period " + std::to_string(n + 1),
                             entries[n]};
  for (int n = 0; n < 3; ++n)
    if (periods[n] >= periods[n + 1])
      return CriteriaFailure{criteria_error::kAgingOrder, "Aging Period " + std::to_string(n + 1),
                             entries[n]};
  return std::nullopt;
}

}  // namespace zorpel
