/*
 * Checks adjustment rows in list order and returns the message of the first failing check in the
 * first row that fails.
 */
#include "quindle/reconcile/adjustment_rules.h"

#include "runtime/core/strings.h"

namespace quindle {

namespace {

std::string rowError(const AdjustmentRow& r) {
  // Only strictly positive amounts count here, so 10.00 with -5.00 passes; this check runs before
  // post month and offset.
  if (r.increase.sign() > 0 && r.decrease.sign() > 0)
    return "You Must Enter Either An Increase Or A Decrease To The Cash Account, But Not Both.";
  if (r.postMonth == 0) return "You Must Enter A Post Month.";
  if (r.postMonth > 18) return "You Must Enter A Valid Post Month (1-18).";
  if (rt::clip(r.offsetAccount).empty()) return "You Must Enter An Offset Account.";
  return "";
}

}  // namespace

std::string firstAdjustmentError(const std::vector<AdjustmentRow>& rows) {
  for (const AdjustmentRow& r : rows) {
    std::string error = rowError(r);
    if (!error.empty()) return error;
  }
  return "";
}

}  // namespace quindle
