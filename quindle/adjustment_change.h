#pragma once
// The change an adjustment makes to the cash account it is entered for: its increase ("Debit
// Cash") less its decrease ("Credit Cash"), each counted as it stands. The one rule for every
// reader of an adjustment, in the work file or in the history: the work windows' totals and
// difference, the commit's balance check, its ledger lines and month balances, the
// reconciliation report, the previous-reconciliation report, the cleared-transactions report and
// the period add-on's history net (its beginning balances and its purge).
// The adjustments window saves only rows with one of the two amounts, but a row read as it stands
// (written by an older folder or another program) may hold both: it moves the cash account by
// their difference, as the window's totals show it. Because the rule is a difference, the change
// of a set of rows is the change of their summed increases and decreases, so the window's totals
// and the commit's row-by-row sum cannot disagree.
// Thread-safety: pure function.

#include "runtime/core/decimal.h"

namespace quindle {

rt::Decimal adjustmentChange(const rt::Decimal& increase, const rt::Decimal& decrease);

}  // namespace quindle
