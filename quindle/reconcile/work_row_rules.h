#pragma once
// What the reconciliation work files' rows are and how they add up, said once and used by the work
// windows' lists, their totals, the commit and the report alike. The rows themselves are read,
// changed and removed by quindle/reconcile/work_rows.h.
// - a row of an account: its QUINDLE1:ACCOUNT is the account, ignoring case and trailing blanks,
//   as the claims compare (the file's account keys ignore case only, and sort a spelling with
//   trailing blanks after the one without);
// - a check row (the checks list): it has a payee name or a check amount;
// - a deposit row (the deposits and other transactions list): a reference or an other amount;
// - a cleared check (the cleared-date window): a check row with a cleared date;
// - an adjustment: the change it makes to the cash account is its increase less its decrease
//   (quindle/adjustment_change.h).
// The lists' view filters (checkListFilter, depositListFilter, adjustmentListFilter) say the same
// in the filter language.
// Thread-safety: pure functions.

#include <cstdint>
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

// The totals of an account's rows. `ids` are row ids in increasing order; an id that is none of
// the rows adds nothing.
rt::Decimal netTotal(const std::vector<WorkItem>& items);  // other amounts less check amounts
rt::Decimal checkAmounts(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids);
rt::Decimal otherAmounts(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids);
rt::Decimal clearedCheckAmounts(const std::vector<WorkItem>& items);
// The same sums of the rows at the positions `at` of `rows` (the commit's marked rows).
rt::Decimal checkAmounts(const std::vector<WorkRow>& rows, const std::vector<std::size_t>& at);
rt::Decimal otherAmounts(const std::vector<WorkRow>& rows, const std::vector<std::size_t>& at);
// A row's part of the net total, as a load writes it.
rt::Decimal netOf(const rt::Decimal& checkAmount, const rt::Decimal& otherAmount);
// The ids of the rows whose tags were saved, in the checks list and in the deposits list.
std::vector<uint32_t> savedCheckTags(const std::vector<WorkItem>& items);
std::vector<uint32_t> savedDepositTags(const std::vector<WorkItem>& items);

AdjustmentSums sumAdjustments(const std::vector<WorkAdjustment>& adjustments);

// The change an adjustment makes to the cash account (adjustment_change.h), as the commit checks,
// posts and reports it.
rt::Decimal adjustmentChange(const WorkAdjustment& adjustment);

}  // namespace quindle
