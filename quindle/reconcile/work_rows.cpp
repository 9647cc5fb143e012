#include "quindle/reconcile/work_rows.h"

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

void forEachWorkRow(const std::string& account, const std::function<void()>& row) {
  auto& w = glo::CHECKREC1;
  setAt(account, false);
  while (w.Access.TryNext() == 0 && ofAccount(w.ACCOUNT.str(), account)) row();
}

AdjustmentSums accountAdjustments(const std::string& account) {
  AdjustmentSums sums;
  auto& adj = glo::CHECKRECADJ;
  adj.Access.UseFile();
  adj.clear();
  adj.ACCOUNT = account;
  adj.Access.Set("BYACCOUNT");
  while (adj.Access.TryNext() == 0 && ofAccount(adj.ACCOUNT.str(), account)) {
    sums.increase += adj.DEBITAMT.get();
    sums.decrease += adj.CREDITAMT.get();
    ++sums.rows;
  }
  return sums;
}

bool deleteWork(const std::string& account) {
  auto deleteRows = [&](auto& file) {
    file.Access.UseFile();
    file.clear();
    file.ACCOUNT = account;
    if (file.Access.TryDeleteMatching("BYACCOUNT") == 0) return true;
    file.Access.report(file.Access.ErrorCode(), file.Access.Error(), false);
    return false;
  };
  return deleteRows(glo::CHECKREC1) && deleteRows(glo::CHECKRECADJ);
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
