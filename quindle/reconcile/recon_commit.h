#pragma once
// The commit of a reconciliation (the work windows' OK): the tagged checks are marked cleared in
// their payables or payroll history, the tagged ledger details reconciled, every reconciled item
// and adjustment written to the history files, the adjustments posted to the ledger and its
// balances, the beginning balance recorded for the reconciliation date and the account's
// balances rolled forward.
//
// All the writes are one database transaction, and removing the account's work rows and
// adjustments is part of it: a committed reconciliation leaves no work behind that could be
// committed a second time. Inside it, before anything is written, the commit reads the account's
// work rows and adjustments and adds up what it is about to mark: the beginning balance, the
// deposits, the checks and the changes of the adjustments it posts (quindle/adjustment_change.h,
// as its ledger lines and month balances take them) must come to the ending balance, or nothing is
// written. A tagged row that is not one of the account's work rows any more stops it the same way:
// it commits exactly the rows its window loaded and tagged. A failed write (reported by its file
// manager) rolls every write back and leaves the work files as they were, so the user can try
// again. A commit the disk reported as failed is told by what the file, read back, holds: not
// there (told, as a failed write), there, or unknown. What the reconciliation report prints is
// taken from the rows read inside the transaction. A ledger detail is marked only when the row at
// its recorded position still has the account, date and amount the work row was loaded with. Only
// the fields that change are written. Thread-safety: works on the calling thread's record buffers
// and connection; one caller.

#include <cstdint>
#include <string>
#include <vector>

#include "quindle/reconcile/recon_module.h"
#include "quindle/reconcile/reconciliation_report.h"
#include "quindle/reconcile/work_rows.h"
#include "runtime/core/decimal.h"

namespace quindle {

// Which checks the commit reconciles: the tagged ones (the tagging window), or every check row
// with a cleared date, which is then stored with the check and its history (the cleared-date
// window).
enum class CheckMarking { Tagged, ClearedDate };

struct CommitRequest {
  ReconModule module;  // account, period, ending balance, adjustment totals
  CheckMarking marking = CheckMarking::Tagged;
  std::vector<uint32_t> taggedChecks;    // QUINDLE1:TAGGINGFIELD of the tagged checks
  std::vector<uint32_t> taggedDeposits;  // ... of the tagged deposits and other transactions
};

enum class CommitOutcome {
  AccountMissing,  // the account is not in CHECKRECBANK: nothing written
  Unbalanced,      // what would be marked does not come to the ending balance: nothing written
  WorkChanged,     // a tagged row is no longer one of the account's work rows: nothing written
  Failed,  // a write failed, or amounts could not be added up, and it was reported: everything
           // rolled back
  Committed,
  // The disk reported an error as the transaction was committed, and reading the file back found
  // it there: committed, the error to be told (CommitResult::diskError).
  CommittedDiskError,
  // The disk reported an error as the transaction was committed, and the file could not be read
  // back: it may be there or not (CommitResult::diskError).
  SaveUnknown,
};

// What the report of a committed reconciliation prints, as the commit read it inside its
// transaction; the report's body is made from it only when the report is asked for.
struct CommittedItems {
  std::string account;
  rt::Decimal startingBalance, increaseAdj, decreaseAdj;
  // Every row the commit reconciled, in row order: the checks it marked cleared and the deposits
  // and other transactions it marked reconciled.
  std::vector<WorkRow> checks, deposits;
  std::vector<WorkAdjustment> adjustments;

  ReconReportBody body() const;
};

struct CommitResult {
  CommitOutcome outcome = CommitOutcome::Failed;
  rt::Decimal startingBalance;  // CRB:BEGINNINGBALANCE before the roll-forward
  CommittedItems report;        // the reconciled items and adjustments, for the report
  long checks = 0, deposits = 0, adjustments = 0, ledgerLines = 0;
  std::string diskError;  // what the disk reported, for CommittedDiskError and SaveUnknown
};

CommitResult commitReconciliation(const CommitRequest& request);

}  // namespace quindle
