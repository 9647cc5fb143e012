#pragma once
// The checks the adjustments window applies to its rows when it closes. A pure function over the
// rows as the list holds them.
// Thread-safety: pure functions.

#include <string>
#include <vector>

#include "runtime/core/decimal.h"

namespace quindle {

// One adjustment as the close checks see it.
struct AdjustmentRow {
  rt::Decimal increase;  // CHKADJ:DEBITAMT, "Debit Cash"
  rt::Decimal decrease;  // CHKADJ:CREDITAMT, "Credit Cash"
  unsigned postMonth = 0;
  std::string offsetAccount;
};

// The message of the first failing test of the first failing row, "" when every row passes.
// Each row: not both an increase and a decrease (a negative amount is neither), a post month of
// 1 to 18, an offset account.
std::string firstAdjustmentError(const std::vector<AdjustmentRow>& rows);

}  // namespace quindle
