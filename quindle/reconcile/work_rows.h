#pragma once
// The reconciliation work files of a data folder, CHECKREC1 (the items) and CHECKRECADJ (the
// adjustments), hold the reconciliations in progress of any number of bank accounts at once: every
// row carries its account (QUINDLE1:ACCOUNT, CHKADJ:ACCOUNT), and every window, load, commit and
// report reads, changes and removes only the rows of the account it works on. The account's claim
// (cmn::DataClaim "RECONCILE <account>") keeps one window on each account, so a window's rows are
// changed by that window alone. Accounts compare ignoring case, as the claims and keys do.
// Thread-safety: works on the calling thread's record buffers and connection.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/decimal.h"

namespace quindle {

// Whether CHECKREC1 holds rows of `account` (never for a blank account).
bool workRowsExist(const std::string& account);

// The accounts with rows in CHECKREC1, in account order, each once.
std::vector<std::string> workAccounts();

// Calls `row` with each work row of `account` in the CHECKREC1 record buffer, in row order.
void forEachWorkRow(const std::string& account, const std::function<void()>& row);

// The account's adjustments: their increases, decreases and number.
struct AdjustmentSums {
  rt::Decimal increase, decrease;
  long rows = 0;
};
AdjustmentSums accountAdjustments(const std::string& account);

// Deletes the account's work rows and adjustments, inside the caller's transaction (or each in
// its own). False when a write failed, which its file manager has reported.
bool deleteWork(const std::string& account);

// Gives the adjustments saved without an account to `account`, inside the caller's transaction (or
// each in its own). False when a write failed, which its file manager has reported.
bool adoptUnassignedAdjustments(const std::string& account);

// Takes up the saved reconciliation of `account` in one transaction: the work of `leaving` (the
// account the window gives up for it; blank or the same account: none) is removed and the
// adjustments saved without an account are adopted. False when a write failed (reported): nothing
// changed.
bool resumeWork(const std::string& account, const std::string& leaving);

// Removes the reconciliation in progress of `account` (its work rows and adjustments) in one
// transaction; a failed write is reported and leaves both as they were.
void discardWork(const std::string& account);

}  // namespace quindle
