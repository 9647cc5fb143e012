#pragma once
// The one place where an account's reconciliation in progress is read, totalled and removed. The
// reconciliation work files of a data folder, CHECKREC1 (the items) and CHECKRECADJ (the
// adjustments), hold the reconciliations in progress of any number of bank accounts at once: every
// row carries its account (QUINDLE1:ACCOUNT, CHKADJ:ACCOUNT), and every window, load, commit and
// report reads, changes and removes only the rows of the account it works on, through these
// routines. The account's claim (quindle/reconcile/recon_claim.h) keeps one window on each
// account, so a window's rows are changed by that window alone. Accounts compare ignoring case, as
// the claims and keys do.
// Adjustments saved without an account (a blank CHKADJ:ACCOUNT, as folders written when the work
// file held one reconciliation may have) belong to the reconciliation they were entered in: the
// first account loaded or resumed adopts them.
// Thread-safety: works on the calling thread's record buffers and connection.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

// One work row (CHECKREC1) of an account, as read.
struct WorkRow {
  uint32_t id = 0;  // QUINDLE1:TAGGINGFIELD
  uint32_t sysId = 0, checkNo = 0, otherCheckNo = 0;
  bool cleared = false;  // QUINDLE1:CLEAR = 1: tagged when the tags were saved
  std::string account, apOrPay, payeeCode, payeeName, type, reference, batch, pyFile;
  rt::Date checkDate = 0, clearedDate = 0, otherDate = 0;
  rt::Decimal checkAmount, otherAmount;
};

// One adjustment (CHECKRECADJ) of an account, as read.
struct WorkAdjustment {
  uint32_t id = 0;  // CHKADJ:SYSID, the row's number
  std::string account, description, offset;
  rt::Date date = 0;
  rt::Decimal debit, credit;  // the increase and the decrease of the cash account
  unsigned postMonth = 0;
  uint32_t checkNo = 0;
};

// Increases, decreases and number of some adjustments.
struct AdjustmentSums {
  rt::Decimal increase, decrease;
  long rows = 0;
};

// Whether CHECKREC1 holds rows of `account` (never for a blank account).
bool workRowsExist(const std::string& account);

// The accounts with rows in CHECKREC1, in account order, each once.
std::vector<std::string> workAccounts();

// The account's work rows, in row order.
std::vector<WorkRow> readWorkRows(const std::string& account);

// Calls `row` with each work row of `account` in the CHECKREC1 record buffer, in row order, for
// the callers that change the row in place.
void forEachWorkRow(const std::string& account, const std::function<void()>& row);

// The account's adjustments, in row number order.
std::vector<WorkAdjustment> readAdjustments(const std::string& account);

AdjustmentSums sumAdjustments(const std::vector<WorkAdjustment>& adjustments);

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

// Takes up the saved reconciliation of `account` in one transaction: the work of `leaving` (the
// account the window gives up for it; blank or the same account: none) is removed and the
// adjustments saved without an account are adopted. False when a write failed (reported): nothing
// changed.
bool resumeWork(const std::string& account, const std::string& leaving);

// Removes the reconciliation in progress of `account` (its work rows and adjustments) in one
// transaction; a failed write is reported and leaves both as they were.
void discardWork(const std::string& account);

}  // namespace quindle
