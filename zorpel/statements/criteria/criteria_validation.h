#pragma once
// The checks the statement criteria windows make before a run, in their fixed order: the range
// of the statement order, the billing cycle range, the customer type range, the two dates and
// the aging periods. The first failure names the message, the field text for %Field and the
// control that gets the focus. Ranges whose start is given and whose end is empty get the start
// as their end on the way.
// Thread-safety: pure functions over the values passed.

#include <optional>
#include <string>

#include "zorpel/statements/criteria/criteria_controls.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel {

// Message ids of the statement error block.
namespace criteria_error {
inline constexpr int kInvalid = 99;
inline constexpr int kRequired = 100;
inline constexpr int kInternal = 101;
inline constexpr int kIncompleteRange = 102;
inline constexpr int kEndBeforeStart = 103;
inline constexpr int kDatesOutOfOrder = 104;
inline constexpr int kAgingOrder = 105;
inline constexpr int kAlreadyRunning = 106;
}  // namespace criteria_error

struct CriteriaFailure {
  int id = 0;
  std::string field;  // the text for %Field
  int focus = 0;      // field number of the control to select
};

// Checks `m` for the window `kind` (the preliminary window also checks the customer name range
// under statement order N). Fills empty range ends from their starts.
std::optional<CriteriaFailure> validateCriteria(StatementModule& m, CriteriaKind kind);

// The parts every statement choice window checks alike.
// One range: an empty end takes the start; an end before its start fails, and so does an end
// without a start (named incompleteField when given, else field). `focus`: the start's control.
std::optional<CriteriaFailure> checkRange(const std::string& start, std::string& end,
                                          const char* field, int focus,
                                          const char* incompleteField = nullptr);
// The four aging periods: each given, and each shorter than the next. `entries`: their controls.
std::optional<CriteriaFailure> checkAgingPeriods(const StatementModule& m, const int (&entries)[4]);

}  // namespace zorpel
