#include "quindle/reconcile/work_rows.h"

#include <algorithm>

#include "globaldata/checkrec_records.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/data/field_update.h"
#include "runtime/data/transaction.h"

namespace quindle {

namespace {

// Positions the CHECKREC1 scan at the first row of `account` (after its last row with `after`).
void setAt(const std::string& account, bool after) {
  auto& w = glo::CHECKREC1;
  w.Access.UseFile();
  w.clear();
  w.ACCOUNT = account;
  w.TAGGINGFIELD = after ? UINT32_MAX : 0;
  w.Access.Set("BYACCOUNTTAGGING");
}

bool ofAccount(const std::string& rowAccount, const std::string& account) {
  return sameWorkAccount(rowAccount, account);
}

WorkRow workRowInBuffer() {
  auto& w = glo::CHECKREC1;
  WorkRow r;
  r.id = w.TAGGINGFIELD;
  r.sysId = w.SYSID;
  r.checkNo = w.CHKNUM;
  r.otherCheckNo = w.OTHERCHECKNO;
  r.cleared = w.CLEAR == 1;
  r.account = w.ACCOUNT.clipped();
  r.apOrPay = w.APORPAY.clipped();
  r.payeeCode = w.CHKPAYEECODE.clipped();
  r.payeeName = w.CHKPAYEENAME.clipped();
  r.type = w.CHKTYPE.clipped();
  r.reference = w.OTHERREFERENCE.clipped();
  r.batch = w.BATCHID.clipped();
  r.pyFile = w.PYFILE.clipped();
  r.checkDate = w.CHKDATE;
  r.clearedDate = w.CLEAREDDATE;
  r.otherDate = w.OTHERDATE;
  r.checkAmount = w.CHKAMOUNT;
  r.otherAmount = w.OTHERAMOUNT;
  return r;
}

WorkItem workItemInBuffer() {
  auto& w = glo::CHECKREC1;
  WorkItem i;
  i.id = w.TAGGINGFIELD;
  i.checkAmount = w.CHKAMOUNT;
  i.otherAmount = w.OTHERAMOUNT;
  i.clearedDate = w.CLEAREDDATE;
  i.checkRow = isCheckRow(w.CHKPAYEENAME.str(), i.checkAmount);
  i.depositRow = isDepositRow(w.OTHERREFERENCE.str(), i.otherAmount);
  i.clearedCheck = i.checkRow && i.clearedDate != 0;
  const bool saved = w.CLEAR == 1;
  i.savedCheckTag = saved && w.CHKNUM != 0;
  i.savedDepositTag = saved && w.OTHERDATE != 0;
  return i;
}

// The sum of `amount` of the items whose ids are `ids`: both in increasing id order.
template <class Amount>
rt::Decimal sumByIds(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids,
                     Amount amount) {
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

// Deletes every row of `file` whose ACCOUNT is `account`; false when that failed (reported).
template <class File>
bool deleteRowsOf(File& file, const std::string& account) {
  file.Access.UseFile();
  file.clear();
  file.ACCOUNT = account;
  if (file.Access.TryDeleteMatching("BYACCOUNT") == 0) return true;
  file.Access.report(file.Access.ErrorCode(), file.Access.Error(), false);
  return false;
}

}  // namespace

bool sameWorkAccount(std::string_view rowAccount, std::string_view account) {
  return rt::sameTextNoCase(rt::clip(rowAccount), rt::clip(account));
}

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

bool isClearedCheck(const WorkRow& row) {
  return isCheckRow(row) && row.clearedDate != 0;
}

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

bool workRowsExist(const std::string& account) {
  if (rt::clip(account).empty()) return false;
  setAt(account, false);
  auto& w = glo::CHECKREC1;
  return w.Access.TryNext() == 0 && ofAccount(w.ACCOUNT.str(), account);
}

std::vector<std::string> workAccounts() {
  std::vector<std::string> accounts;
  auto& w = glo::CHECKREC1;
  w.Access.UseFile();
  w.Access.SetFirst("BYACCOUNTTAGGING");
  while (w.Access.TryNext() == 0) {
    accounts.push_back(w.ACCOUNT.clipped());
    setAt(accounts.back(), true);  // on to the next account
  }
  return accounts;
}

std::vector<WorkRow> readWorkRows(const std::string& account) {
  std::vector<WorkRow> rows;
  // At most the file's rows: grown once, not copied over as it fills.
  rows.reserve(static_cast<std::size_t>(glo::CHECKREC1.Access.Records()));
  forEachWorkRow(account, [&] { rows.push_back(workRowInBuffer()); });
  return rows;
}

std::vector<WorkItem> readWorkItems(const std::string& account) {
  std::vector<WorkItem> items;
  if (rt::clip(account).empty()) return items;
  items.reserve(static_cast<std::size_t>(glo::CHECKREC1.Access.Records()));
  forEachWorkRow(account, [&] { items.push_back(workItemInBuffer()); });
  return items;
}

rt::Decimal netTotal(const std::vector<WorkItem>& items) {
  rt::Decimal net;
  for (const WorkItem& i : items) net += netOf(i.checkAmount, i.otherAmount);
  return net;
}

rt::Decimal workNetTotal(const std::string& account) {
  return netTotal(readWorkItems(account));
}

rt::Decimal checkAmounts(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids) {
  return sumByIds(items, ids, [](const WorkItem& i) { return i.checkAmount; });
}

rt::Decimal otherAmounts(const std::vector<WorkItem>& items, const std::vector<uint32_t>& ids) {
  return sumByIds(items, ids, [](const WorkItem& i) { return i.otherAmount; });
}

rt::Decimal clearedCheckAmounts(const std::vector<WorkItem>& items) {
  rt::Decimal sum;
  for (const WorkItem& i : items)
    if (i.clearedCheck) sum += i.checkAmount;
  return sum;
}

rt::Decimal clearedCheckAmounts(const std::string& account) {
  rt::Decimal sum;
  if (rt::clip(account).empty()) return sum;
  forEachWorkRow(account, [&] {
    const WorkItem item = workItemInBuffer();
    if (item.clearedCheck) sum += item.checkAmount;
  });
  return sum;
}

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

bool saveWorkTags(const std::string& account, std::vector<uint32_t> tagged,
                  const std::function<void()>& step) {
  std::sort(tagged.begin(), tagged.end());
  auto& w = glo::CHECKREC1;
  struct Change {
    int64_t position;
    uint8_t clear;
  };
  std::vector<Change> changes;
  forEachWorkRow(account, [&] {
    const uint32_t id = w.TAGGINGFIELD;
    const uint8_t clear = std::binary_search(tagged.begin(), tagged.end(), id) ? 1 : 0;
    if (w.CLEAR != clear) changes.push_back({w.Access.Position(), clear});
  });
  const rt::FieldUpdate saveTag(w.Access, {"CLEAR"});
  try {
    rt::Transaction save;
    for (const Change& c : changes) {
      if (step) step();
      if (w.Access.FetchPosition(c.position) != 0) return false;
      w.CLEAR = c.clear;
      if (saveTag.Apply() != 0) return false;
    }
    save.commit();
    return true;
  } catch (const rt::SqlError& e) {
    w.Access.driverFailed(e, false);
    return false;
  }
}

void forEachWorkRow(const std::string& account, const std::function<void()>& row) {
  auto& w = glo::CHECKREC1;
  setAt(account, false);
  while (w.Access.TryNext() == 0 && ofAccount(w.ACCOUNT.str(), account)) row();
}

std::vector<WorkAdjustment> readAdjustments(const std::string& account) {
  std::vector<WorkAdjustment> rows;
  auto& adj = glo::CHECKRECADJ;
  adj.Access.UseFile();
  adj.clear();
  adj.ACCOUNT = account;
  adj.Access.Set("BYACCOUNT");
  while (adj.Access.TryNext() == 0 && ofAccount(adj.ACCOUNT.str(), account)) {
    WorkAdjustment a;
    a.id = adj.SYSID;
    a.account = adj.ACCOUNT.clipped();
    a.description = adj.DESCRIPTION.clipped();
    a.offset = adj.OFFSETACCT.clipped();
    a.date = adj.DATE;
    a.debit = adj.DEBITAMT;
    a.credit = adj.CREDITAMT;
    a.postMonth = adj.POSTMONTH;
    a.checkNo = adj.CHECKNO;
    rows.push_back(std::move(a));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const WorkAdjustment& a, const WorkAdjustment& b) { return a.id < b.id; });
  return rows;
}

AdjustmentSums sumAdjustments(const std::vector<WorkAdjustment>& adjustments) {
  AdjustmentSums sums;
  for (const WorkAdjustment& a : adjustments) {
    sums.increase += a.debit;
    sums.decrease += a.credit;
    ++sums.rows;
  }
  return sums;
}

AdjustmentSums accountAdjustments(const std::string& account) {
  return sumAdjustments(readAdjustments(account));
}

bool deleteWorkRows(const std::string& account) {
  return deleteRowsOf(glo::CHECKREC1, account);
}

bool deleteWork(const std::string& account) {
  return deleteRowsOf(glo::CHECKREC1, account) && deleteRowsOf(glo::CHECKRECADJ, account);
}

bool adoptUnassignedAdjustments(const std::string& account) {
  auto& adj = glo::CHECKRECADJ;
  adj.Access.UseFile();
  adj.clear();
  adj.Access.Set("BYACCOUNT");
  std::vector<int64_t> unassigned;
  while (adj.Access.TryNext() == 0 && adj.ACCOUNT.clipped().empty())
    unassigned.push_back(adj.Access.Position());
  const rt::FieldUpdate adopt(adj.Access, {"ACCOUNT"});
  for (int64_t position : unassigned) {
    if (adj.Access.FetchPosition(position) != 0) return false;
    adj.ACCOUNT = rt::clip(account);
    if (adopt.Apply() != 0) return false;
  }
  return true;
}

bool resumeWork(const std::string& account, const std::string& leaving) {
  try {
    rt::Transaction resume;
    if (!rt::clip(leaving).empty() && !ofAccount(leaving, account) && !deleteWork(leaving))
      return false;
    if (!adoptUnassignedAdjustments(account)) return false;
    resume.commit();
    return true;
  } catch (const rt::SqlError& e) {
    glo::CHECKRECADJ.Access.driverFailed(e, false);
    return false;
  }
}

void discardWork(const std::string& account) {
  if (rt::clip(account).empty()) return;
  try {
    rt::Transaction discard;
    if (deleteWork(account)) discard.commit();
  } catch (const rt::SqlError& e) {
    glo::CHECKREC1.Access.driverFailed(e, false);
  }
}

}  // namespace quindle
