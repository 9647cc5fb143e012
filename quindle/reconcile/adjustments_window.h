#pragma once
// UpdateChkAdjFile ("Other Transactions To Be Added"): the adjustments of the reconciliation in
// progress, edited in place in one list over CHECKRECADJ. Every refresh of the list totals the
// increases and decreases into the recon module; closing checks every row (the first failing test
// of the first failing row keeps the window open) and brings the work window's balances up to
// date.
// Thread-safety: one call on the caller's thread.

#include "common/work_outcome.h"

namespace quindle {

cmn::WorkOutcome UpdateChkAdjFile();

}  // namespace quindle
