#pragma once
// Filling the reconciliation work file CHECKREC1: the pre-count of an account's candidates in
// the general ledger (GL01, else GL23), payables checks and payroll checks, and the rebuild that
// loads them. The ledger rows are written first, by date; the checks after them, by check number
// and date, so the row numbers of a rebuilt file run through the ledger items and then the checks.
// Every source is read through its key for the one account; the rows are collected and sorted in
// memory. The work file holds the rows of any number of accounts (quindle/reconcile/work_rows.h):
// a rebuild replaces the rows of its own account only, and removes those of the account the window
// leaves for it. The whole rebuild (the rows removed, the ledger rows, the checks) is one
// transaction: the work file holds the whole load or, when a write fails or the program ends during
// it, what it held before.
// Thread-safety: works on the calling thread's record buffers; one caller (the work window).

#include <string>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

// What a load is for: the account and period, and the bank row's source flags.
struct LoadRequest {
  std::string account;  // MOD:AccountToRec
  rt::Date periodEnd = 0;
  bool includePreviousYear = false;  // MOD:InclPY "Y"
  std::string useGl, useAp, usePay;  // CRB:USEGL, CRB:USEAP, CRB:USEPAY
};

struct CandidateCounts {
  long ledger = 0, payables = 0, payroll = 0;
  bool any() const { return ledger > 0 || payables > 0 || payroll > 0; }
};

struct LoadResult {
  bool complete = false;  // false: a write failed (reported) and the work file is as it was
  long ledgerRows = 0, checkRows = 0;
  rt::Decimal netTotal;  // ledger amounts minus check amounts of the rows written
};

// Told about the work of each load phase, for the window's progress bar.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  virtual void phaseStarted() {}
  virtual void itemTaken() {}
  virtual void phaseEnded() {}
};

// Whether accepting `account` rebuilds the work file: for another account than the loaded one,
// or for a non-blank account while both lists are empty.
bool workFileNeedsRebuild(const std::string& account, const std::string& loadedAccount,
                          bool listsEmpty);

// The pre-count: each source only when its flag is "1"; the ledger count ignores the period end
// and, when GL01 has none, counts GL23 the same way.
CandidateCounts countCandidates(const LoadRequest& request);

// Removes the account's rows from CHECKREC1 and loads the sources whose flag is "1" and whose
// count is above 0, in one transaction. `leaving` names the account whose reconciliation in
// progress the window gives up for this one: its work rows and adjustments go in the same
// transaction (blank or the same account: none), and the adjustments saved without an account or
// under this one's account spelled with trailing blanks are adopted by this one. Row numbers go on
// from the highest one left, so they restart at 1 in a file that holds no other account.
LoadResult rebuildWorkFile(const LoadRequest& request, const CandidateCounts& counts,
                           LoadProgress* progress = nullptr, const std::string& leaving = {});

}  // namespace quindle
