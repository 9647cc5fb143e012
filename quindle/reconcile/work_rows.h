#pragma once
// The one place where an account's reconciliation in progress is read, totalled and removed. The
// reconciliation work files of a data folder, CHECKREC1 (the items) and CHECKRECADJ (the
// adjustments), hold the reconciliations in progress of any number of bank accounts at once: every
// row carries its account (QUINDLE1:ACCOUNT, CHKADJ:ACCOUNT), and every window, load, commit and
// report reads, changes and removes only the rows of the account it works on, through these
// routines. The account's claim (quindle/reconcile/recon_claim.h) keeps one window on each
// account, so a window's rows are changed by that window alone.
// What a row is and how the rows add up is said in quindle/reconcile/work_row_rules.h.
// Every walk over an account's rows moves forward through the file's account key (the walk over
// the accounts seeks again only past an account it has not met before), so rows of one account
// spelled otherwise (another letter case, trailing blanks, as older versions and other programs
// may have written them) are all found and every walk ends.
// Adjustments saved without an account (a blank CHKADJ:ACCOUNT, as folders written when the work
// file held one reconciliation may have) belong to the reconciliation they were entered in: the
// first account loaded or resumed adopts them.
// Thread-safety: works on the calling thread's record buffers and connection.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "quindle/reconcile/work_row_rules.h"
#include "runtime/core/decimal.h"

namespace quindle {

// Whether CHECKREC1 holds rows of `account` (never for a blank account).
bool workRowsExist(const std::string& account);

// The accounts with rows in CHECKREC1, in account order, each once.
std::vector<std::string> workAccounts();

// The account's work rows, in row order.
std::vector<WorkRow> readWorkRows(const std::string& account);

// The account's items in row order, read in one pass.
std::vector<WorkItem> readWorkItems(const std::string& account);

// The totals of the account's rows in the file: other amounts less check amounts, and the
// amounts of the cleared checks.
rt::Decimal workNetTotal(const std::string& account);
rt::Decimal clearedCheckAmounts(const std::string& account);

// Saves the tags of the account's rows for a later resume: QUINDLE1:CLEAR becomes 1 in the rows
// whose ids are `tagged` and 0 in the others; only the rows whose flag changes are written, in one
// transaction, calling `step` for each. False when a write failed (reported): nothing changed.
bool saveWorkTags(const std::string& account, std::vector<uint32_t> tagged,
                  const std::function<void()>& step = {});

// Calls `row` with each work row of `account` in the CHECKREC1 record buffer, in key order (row
// order within each spelling of the account), for the callers that change the row in place.
void forEachWorkRow(const std::string& account, const std::function<void()>& row);

// The account's adjustments, in row number order.
std::vector<WorkAdjustment> readAdjustments(const std::string& account);

// The sums of the account's adjustments.
AdjustmentSums accountAdjustments(const std::string& account);

// Deletes the account's work rows (not its adjustments), inside the caller's transaction (or in
// one of its own). False when the write failed, which its file manager has reported.
bool deleteWorkRows(const std::string& account);

// Deletes the account's work rows and adjustments, inside the caller's transaction (or each in
// its own). False when a write failed, which its file manager has reported.
bool deleteWork(const std::string& account);

// Gives the adjustments saved without an account to `account`, inside the caller's transaction (or
// each in its own). False when a write failed, which its file manager has reported.
bool adoptUnassignedAdjustments(const std::string& account);

// Gives the account's work rows and adjustments spelled with trailing blanks the account's own
// spelling, inside the caller's transaction (or each in its own), so that the lists' filters, which
// compare the stored text, show them as the walks find them. False when a write failed, which its
// file manager has reported.
bool adoptSpelledOtherwise(const std::string& account);

// Takes up the saved reconciliation of `account` in one transaction: the work of `leaving` (the
// account the window gives up for it; blank or the same account: none) is removed, and the
// adjustments saved without an account and the account's rows spelled otherwise are adopted.
// False when a write failed (reported): nothing changed.
bool resumeWork(const std::string& account, const std::string& leaving);

// Removes the reconciliation in progress of `account` (its work rows and adjustments) in one
// transaction, writing nothing when there are none; a failed write is reported, naming the work
// rows, and leaves both as they were.
void discardWork(const std::string& account);

}  // namespace quindle
