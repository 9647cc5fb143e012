#pragma once
// The purge of old reconciliation history: every reconciled item and adjustment (CHECKREC2) and
// every beginning-balance row (CHECKRECBEGBAL) dated on or before a date, for all bank accounts
// or for one, except the rows of accounts the signed-in user may not use (the payroll
// restriction, payroll_restriction.h), which it names. It runs in one transaction: either every
// selected row goes or, when a delete fails, none does. Thread-safety: works on the calling
// thread's record buffers and connection.

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"

namespace quindle {

// The subject of the purge window's claim on the data folder (cmn::DataClaim): one purge of the
// history at a time, whichever process runs it.
inline constexpr const char* kHistoryPurgeClaim = "RECONCILIATION HISTORY PURGE";

struct PurgeRequest {
  rt::Date dateTo = 0;  // rows dated on or before this date go
  std::string account;  // blank: every account
};

struct PurgeResult {
  bool committed = false;  // false: a delete failed (reported) and everything was rolled back
  // The accounts with rows on or before the date that were kept because the user may not use
  // them, in account order.
  std::vector<std::string> spared;
};

// Runs the purge; `tick` is called once per history row read (for the progress bar). A purge that
// cannot begin throws rt::SqlError; a commit the disk reported as failed throws rt::CommitFailed,
// which says whether the file, read back, holds the purge.
PurgeResult purgeReconciliationHistory(const PurgeRequest& request,
                                       const std::function<void()>& tick = {});

}  // namespace quindle
