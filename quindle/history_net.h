#pragma once
// The net amount a cleared history row adds to a bank account's balance: an adjustment its
// increase less its decrease (quindle/adjustment_change.h), a deposit or other transaction its
// amount, a check minus its amount. The beginning balance of the cleared-transactions report and
// the purge that folds old periods into the add-on's balance both use it, so a purge never changes
// a later period's beginning balance.
// Thread-safety: pure functions; currentHistoryNet reads the calling thread's record buffer.

#include "runtime/core/decimal.h"

namespace quindle {

struct HistoryAmounts {
  bool adjustment = false;
  rt::Decimal increase, decrease;
  rt::Decimal otherAmount;
  rt::Decimal checkAmount;
};

rt::Decimal historyNet(const HistoryAmounts& row);

// The amounts of the ZKCHECKRECHIST row in the record buffer, and its net.
HistoryAmounts currentHistoryAmounts();
rt::Decimal currentHistoryNet();

}  // namespace quindle
