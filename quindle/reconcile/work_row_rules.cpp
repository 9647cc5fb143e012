/*
 * Classifies reconciliation work rows and sums their amounts, as pure functions over rows already
 * read into WorkRow, WorkItem and WorkAdjustment. The predicates build on one another:
 * isClearedCheck uses isCheckRow, and the WorkRow overloads forward to the field overloads so both
 * forms agree. The id-based sums need items and ids both in increasing id order and walk them
 * together, while the position-based sums index rows directly.
 */
#include "quindle/reconcile/work_row_rules.h"

#include <algorithm>

#include "quindle/adjustment_change.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

// The sum of `amount` of the items whose ids are `ids`: both in increasing id order.
template <class Amount>
rt::Decimal sumByIds(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids,
                     Amount amount) {
  // Each lower_bound starts at the last match, so the search never moves back. Past the end, every
  // later id is larger and also missing, so the loop stops. For items 2, 5, 9 and ids 1, 5, 12: id
  // 1 lands on 2 and adds nothing, 5 adds, and 12 reaches the end. A repeated id adds its item
  // twice.
  rt::Decimal sum;
  auto item = items.begin();
  for (uint32_t id : ids) {
    item = std::lower_bound(item, items.end(), id,
                            [](const WorkItem& i, uint32_t wanted) { return i.id < wanted; });
    if (item == items.end()) break;
    if (item->id == id) sum += amount(*item);
  }
  return sum;
}

}  // namespace

// Both sides are clipped before a case-blind compare, so "1010-00 " matches "1010-00".
bool sameWorkAccount(std::string_view rowAccount, std::string_view account) {
  return rt::sameTextNoCase(rt::clip(rowAccount), rt::clip(account));
}

// A blank payee counts as none after clipping. A row may be both a check row and a deposit row.
bool isCheckRow(std::string_view payeeName, const rt::Decimal& checkAmount) {
  return !rt::clip(payeeName).empty() || !checkAmount.isZero();
}

bool isDepositRow(std::string_view reference, const rt::Decimal& otherAmount) {
  return !rt::clip(reference).empty() || !otherAmount.isZero();
}

bool isCheckRow(const WorkRow& row) {
  return isCheckRow(row.payeeName, row.checkAmount);
}

bool isDepositRow(const WorkRow& row) {
  return isDepositRow(row.reference, row.otherAmount);
}

// A cleared date of 0 means none, so such a check is not cleared.
bool isClearedCheck(bool checkRow, rt::Date clearedDate) {
  return checkRow && clearedDate != 0;
}

bool isClearedCheck(const WorkRow& row) {
  return isClearedCheck(isCheckRow(row), row.clearedDate);
}

// accountName is spliced in unquoted, so it must be a name the view binds, such as LOC:Account.
// UPPER on both sides keeps the compare case-blind.
std::string checkListFilter(std::string_view accountName) {
  return "(Quindle1:ChkPayeeName <> '' OR Quindle1:ChkAmount <> 0) AND UPPER(Quindle1:Account) = "
         "UPPER(" +
         std::string(accountName) + ")";
}

std::string depositListFilter(std::string_view accountName) {
  return "(Quindle1:OtherReference <> '' OR Quindle1:OtherAmount <> 0) AND "
         "UPPER(Quindle1:Account) = UPPER(" +
         std::string(accountName) + ")";
}

std::string adjustmentListFilter(std::string_view accountName) {
  return "UPPER(ChkAdj:Account) = UPPER(" + std::string(accountName) + ")";
}

// Every item counts, cleared or not; a 100.00 deposit and a 25.00 check net 75.00.
rt::Decimal netTotal(const std::vector<WorkItem>& items) {
  rt::Decimal net;
  for (const WorkItem& i : items) net += netOf(i.checkAmount, i.otherAmount);
  return net;
}

rt::Decimal checkAmounts(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids) {
  return sumByIds(items, ids, [](const WorkItem& i) { return i.checkAmount; });
}

rt::Decimal otherAmounts(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids) {
  return sumByIds(items, ids, [](const WorkItem& i) { return i.otherAmount; });
}

// Uses the flag set when the item was read rather than re-testing clearedDate.
rt::Decimal clearedCheckAmounts(const std::vector<WorkItem>& items) {
  rt::Decimal sum;
  for (const WorkItem& i : items)
    if (i.clearedCheck) sum += i.checkAmount;
  return sum;
}

// Each position must be below rows.size(); a repeated position adds twice.
rt::Decimal checkAmounts(const std::vector<WorkRow>& rows, const std::vector<std::size_t>& at) {
  rt::Decimal sum;
  for (std::size_t i : at) sum += rows[i].checkAmount;
  return sum;
}

rt::Decimal otherAmounts(const std::vector<WorkRow>& rows, const std::vector<std::size_t>& at) {
  rt::Decimal sum;
  for (std::size_t i : at) sum += rows[i].otherAmount;
  return sum;
}

rt::Decimal netOf(const rt::Decimal& checkAmount, const rt::Decimal& otherAmount) {
  return otherAmount - checkAmount;
}

// The ids follow the items' order, so items read in id order give the increasing ids sumByIds
// expects.
std::vector<uint32_t> savedCheckTags(const std::vector<WorkItem>& items) {
  std::vector<uint32_t> ids;
  for (const WorkItem& i : items)
    if (i.savedCheckTag) ids.push_back(i.id);
  return ids;
}

std::vector<uint32_t> savedDepositTags(const std::vector<WorkItem>& items) {
  std::vector<uint32_t> ids;
  for (const WorkItem& i : items)
    if (i.savedDepositTag) ids.push_back(i.id);
  return ids;
}

// rows counts every adjustment, including ones with both amounts zero.
AdjustmentSums sumAdjustments(const std::vector<WorkAdjustment>& adjustments) {
  AdjustmentSums sums;
  for (const WorkAdjustment& a : adjustments) {
    sums.increase += a.debit;
    sums.decrease += a.credit;
    ++sums.rows;
  }
  return sums;
}

rt::Decimal adjustmentChange(const WorkAdjustment& adjustment) {
  return adjustmentChange(adjustment.debit, adjustment.credit);
}

}  // namespace quindle
