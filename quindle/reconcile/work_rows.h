#pragma once
// The one place where an account's reconciliation in progress is read, totalled and removed. The
// reconciliation work files of a data folder, CHECKREC1 (the items) and CHECKRECADJ (the
// adjustments), hold the reconciliations in progress of any number of bank accounts at once: every
// row carries its account (QUINDLE1:ACCOUNT, CHKADJ:ACCOUNT), and every window, load, commit and
// report reads, changes and removes only the rows of the account it works on, through these
// routines. The account's claim (quindle/reconcile/recon_claim.h) keeps one window on each
// account, so a window's rows are changed by that window alone.
// What a row is, is said once here and used by the work windows' lists, their totals and the
// commit alike:
// - a row of an account: its QUINDLE1:ACCOUNT is the account, ignoring case and trailing blanks,
//   as the claims compare (the file's account keys ignore case only, and sort a spelling with
//   trailing blanks after the one without);
// - a check row (the checks list): it has a payee name or a check amount;
// - a deposit row (the deposits and other transactions list): a reference or an other amount;
// - a cleared check (the cleared-date window): a check row with a cleared date.
// The lists' view filters (checkListFilter, depositListFilter, adjustmentListFilter) say the same
// in the filter language.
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
#include <string_view>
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

// What the work window keeps of each of an account's rows to total them and restore its tags.
struct WorkItem {
  uint32_t id = 0;  // QUINDLE1:TAGGINGFIELD
  rt::Decimal checkAmount, otherAmount;
  rt::Date clearedDate = 0;
  bool checkRow = false, depositRow = false;  // shown in the checks list, in the deposits list
  bool clearedCheck = false;
  // Tagged when the tags were saved (QUINDLE1:CLEAR = 1): a row with a check number in the checks
  // list, a row with an other date in the deposits list.
  bool savedCheckTag = false, savedDepositTag = false;
};

// Increases, decreases and number of some adjustments.
struct AdjustmentSums {
  rt::Decimal increase, decrease;
  long rows = 0;
};

bool sameWorkAccount(std::string_view rowAccount, std::string_view account);
bool isCheckRow(std::string_view payeeName, const rt::Decimal& checkAmount);
bool isDepositRow(std::string_view reference, const rt::Decimal& otherAmount);
bool isCheckRow(const WorkRow& row);
bool isDepositRow(const WorkRow& row);
bool isClearedCheck(bool checkRow, rt::Date clearedDate);
bool isClearedCheck(const WorkRow& row);

// The view filters of the two lists over CHECKREC1: the check rows and the deposit rows of the
// account bound by the name `accountName`.
std::string checkListFilter(std::string_view accountName);
std::string depositListFilter(std::string_view accountName);
// The view filter of the adjustments list over CHECKRECADJ: the adjustments of the account bound
// by the name `accountName`, the ones readAdjustments reads.
std::string adjustmentListFilter(std::string_view accountName);

// Whether CHECKREC1 holds rows of `account` (never for a blank account).
bool workRowsExist(const std::string& account);

// The accounts with rows in CHECKREC1, in account order, each once.
std::vector<std::string> workAccounts();

// The account's work rows, in row order.
std::vector<WorkRow> readWorkRows(const std::string& account);

// The account's items in row order, read in one pass.
std::vector<WorkItem> readWorkItems(const std::string& account);

// The totals of an account's rows. `ids` are row ids in increasing order; an id that is none of
// the rows adds nothing.
rt::Decimal netTotal(const std::vector<WorkItem>& items);  // other amounts less check amounts
rt::Decimal workNetTotal(const std::string& account);      // ... of the rows in the file
rt::Decimal checkAmounts(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids);
rt::Decimal otherAmounts(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids);
rt::Decimal clearedCheckAmounts(const std::vector<WorkItem>& items);
rt::Decimal clearedCheckAmounts(const std::string& account);  // ... of the rows in the file
// The same sums of the rows at the positions `at` of `rows` (the commit's marked rows).
rt::Decimal checkAmounts(const std::vector<WorkRow>& rows, const std::vector<std::size_t>& at);
rt::Decimal otherAmounts(const std::vector<WorkRow>& rows, const std::vector<std::size_t>& at);
// A row's part of the net total, as a load writes it.
rt::Decimal netOf(const rt::Decimal& checkAmount, const rt::Decimal& otherAmount);
// The ids of the rows whose tags were saved, in the checks list and in the deposits list.
std::vector<uint32_t> savedCheckTags(const std::vector<WorkItem>& items);
std::vector<uint32_t> savedDepositTags(const std::vector<WorkItem>& items);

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

AdjustmentSums sumAdjustments(const std::vector<WorkAdjustment>& adjustments);

// The change an adjustment makes to the cash account, as the commit posts it to the account and
// the report prints it: the increase, or minus the decrease, which wins when both are set.
rt::Decimal adjustmentChange(const WorkAdjustment& adjustment);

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
// transaction; a failed write is reported and leaves both as they were.
void discardWork(const std::string& account);

}  // namespace quindle
