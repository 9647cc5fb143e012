#include "quindle/reconcile/work_rows.h"

#include <algorithm>

#include "globaldata/checkrec_records.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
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
  return rt::sameTextNoCase(rt::clip(rowAccount), rt::clip(account));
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
  for (int64_t position : unassigned) {
    if (adj.Access.FetchPosition(position) != 0) return false;
    adj.ACCOUNT = rt::clip(account);
    if (adj.Access.UpdateFields({"ACCOUNT"}) != 0) return false;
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
