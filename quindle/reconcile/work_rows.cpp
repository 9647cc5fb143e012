#include "quindle/reconcile/work_rows.h"

#include <algorithm>

#include "globaldata/checkrec_records.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/data/field_update.h"
#include "runtime/data/transaction.h"
#include "runtime/data/view.h"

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
  i.clearedCheck = isClearedCheck(i.checkRow, i.clearedDate);
  const bool saved = w.CLEAR == 1;
  i.savedCheckTag = saved && w.CHKNUM != 0;
  i.savedDepositTag = saved && w.OTHERDATE != 0;
  return i;
}

// Rows read in key order come spelling by spelling of the account (a row spelled with a trailing
// blank after all those without): the callers take them in row order.
template <class Row>
void inRowOrder(std::vector<Row>& rows) {
  auto byId = [](const Row& a, const Row& b) { return a.id < b.id; };
  if (!std::is_sorted(rows.begin(), rows.end(), byId))
    std::stable_sort(rows.begin(), rows.end(), byId);
}

// Calls `row` with each row of `account` in `file` (CHECKREC1 or CHECKRECADJ) from where its
// account key was set. The walk moves forward through the key, so it passes every spelling of the
// account the key sorts together (other letter cases, then trailing blanks) and ends at the next
// account.
template <class File, class Row>
void walkAccountRows(File& file, const std::string& account, Row row) {
  while (file.Access.TryNext().found() && ofAccount(file.ACCOUNT.str(), account)) row();
}

// Reads the row of `file` at `position`, found a moment ago; false when it is there no more, told
// as a record not found. A read that fails throws ReadFailed, told once when it failed.
template <class File>
bool fetchRowAt(File& file, int64_t position) {
  const rt::ReadResult read = file.Access.TryFetchPosition(position);
  if (read.found()) return true;
  file.Access.report(read.code(), file.Access.Error(), false);
  return false;
}

// Deletes every row of `file` whose ACCOUNT is `account`; false when that failed (reported). The
// key matches the account ignoring case but not trailing blanks: rows spelled with them, which
// other programs may have written, are deleted one by one after the others.
template <class File>
bool deleteRowsOf(File& file, const std::string& account) {
  file.Access.UseFile();
  file.clear();
  file.ACCOUNT = account;
  if (file.Access.TryDeleteMatching("BYACCOUNT") != 0) {
    file.Access.report(file.Access.ErrorCode(), file.Access.Error(), false);
    return false;
  }
  std::vector<int64_t> spelledOtherwise;
  file.clear();
  file.ACCOUNT = account;
  file.Access.Set("BYACCOUNT");
  walkAccountRows(file, account, [&] { spelledOtherwise.push_back(file.Access.Position()); });
  for (int64_t position : spelledOtherwise)
    if (!fetchRowAt(file, position) || file.Access.Delete() != 0) return false;
  return true;
}

}  // namespace

bool workRowsExist(const std::string& account) {
  if (rt::clip(account).empty()) return false;
  setAt(account, false);
  auto& w = glo::CHECKREC1;
  return w.Access.TryNext().found() && ofAccount(w.ACCOUNT.str(), account);
}

std::vector<std::string> workAccounts() {
  std::vector<std::string> accounts;
  auto& w = glo::CHECKREC1;
  w.Access.UseFile();
  w.Access.SetFirst("BYACCOUNTTAGGING");
  while (w.Access.TryNext().found()) {
    const std::string account = w.ACCOUNT.clipped();
    // A row of an account found already (spelled otherwise: with trailing blanks, or in another
    // letter case the key does not fold) is walked past, forward through the key.
    if (std::any_of(accounts.begin(), accounts.end(),
                    [&](const std::string& found) { return ofAccount(account, found); }))
      continue;
    accounts.push_back(account);
    // Past the account's rows spelled as found, at once; only a new account seeks again, so the
    // walk ends however the rows are spelled.
    setAt(account, true);
  }
  return accounts;
}

std::vector<WorkRow> readWorkRows(const std::string& account) {
  std::vector<WorkRow> rows;
  // At most the file's rows: grown once, not copied over as it fills.
  rows.reserve(static_cast<std::size_t>(glo::CHECKREC1.Access.Records()));
  forEachWorkRow(account, [&] { rows.push_back(workRowInBuffer()); });
  inRowOrder(rows);
  return rows;
}

std::vector<WorkItem> readWorkItems(const std::string& account) {
  std::vector<WorkItem> items;
  if (rt::clip(account).empty()) return items;
  items.reserve(static_cast<std::size_t>(glo::CHECKREC1.Access.Records()));
  forEachWorkRow(account, [&] { items.push_back(workItemInBuffer()); });
  inRowOrder(items);
  return items;
}

rt::Decimal workNetTotal(const std::string& account) {
  return netTotal(readWorkItems(account));
}

rt::Decimal clearedCheckAmounts(const std::string& account) {
  return clearedCheckAmounts(readWorkItems(account));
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
      if (!fetchRowAt(w, c.position)) return false;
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
  setAt(account, false);
  walkAccountRows(glo::CHECKREC1, account, row);
}

std::vector<WorkAdjustment> readAdjustments(const std::string& account) {
  std::vector<WorkAdjustment> rows;
  auto& adj = glo::CHECKRECADJ;
  adj.Access.UseFile();
  adj.clear();
  adj.ACCOUNT = account;
  adj.Access.Set("BYACCOUNT");
  walkAccountRows(adj, account, [&] {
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
  });
  inRowOrder(rows);
  return rows;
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
  while (adj.Access.TryNext().found() && adj.ACCOUNT.clipped().empty())
    unassigned.push_back(adj.Access.Position());
  const rt::FieldUpdate adopt(adj.Access, {"ACCOUNT"});
  for (int64_t position : unassigned) {
    if (!fetchRowAt(adj, position)) return false;
    adj.ACCOUNT = rt::clip(account);
    if (adopt.Apply() != 0) return false;
  }
  return true;
}

bool adoptSpelledOtherwise(const std::string& account) {
  // Work rows: the key sorts a spelling with trailing blanks after every row spelled as the
  // account, so they are the rows found past the account's last row.
  auto& w = glo::CHECKREC1;
  std::vector<int64_t> rows;
  setAt(account, true);
  walkAccountRows(w, account, [&] { rows.push_back(w.Access.Position()); });
  const rt::FieldUpdate adoptRow(w.Access, {"ACCOUNT"});
  for (int64_t position : rows) {
    if (!fetchRowAt(w, position)) return false;
    w.ACCOUNT = rt::clip(account);
    if (adoptRow.Apply() != 0) return false;
  }
  // Adjustments: the few of the account that its list's filter does not find.
  auto& adj = glo::CHECKRECADJ;
  std::vector<uint32_t> listed;
  rt::View view(adj.Access.file());
  view.bind("LOC:Account", [&] { return rt::Value(rt::clip(account)); });
  if (view.setFilter(adjustmentListFilter("LOC:Account")) != 0 ||
      view.setOrderKey("BYSYSID") != 0 || view.Open() != 0)
    return false;
  view.SetFirst();
  while (adj.Access.reportRead(view.Next()).found()) listed.push_back(adj.SYSID);
  std::sort(listed.begin(), listed.end());
  std::vector<int64_t> adjustments;
  adj.Access.UseFile();
  adj.clear();
  adj.ACCOUNT = account;
  adj.Access.Set("BYACCOUNT");
  walkAccountRows(adj, account, [&] {
    if (!std::binary_search(listed.begin(), listed.end(), adj.SYSID.get()))
      adjustments.push_back(adj.Access.Position());
  });
  const rt::FieldUpdate adoptAdjustment(adj.Access, {"ACCOUNT"});
  for (int64_t position : adjustments) {
    if (!fetchRowAt(adj, position)) return false;
    adj.ACCOUNT = rt::clip(account);
    if (adoptAdjustment.Apply() != 0) return false;
  }
  return true;
}

bool resumeWork(const std::string& account, const std::string& leaving) {
  try {
    rt::Transaction resume;
    if (!rt::clip(leaving).empty() && !ofAccount(leaving, account) && !deleteWork(leaving))
      return false;
    if (!adoptUnassignedAdjustments(account) || !adoptSpelledOtherwise(account)) return false;
    resume.commit();
    return true;
  } catch (const rt::SqlError& e) {
    glo::CHECKRECADJ.Access.driverFailed(e, false);
    return false;
  }
}

void discardWork(const std::string& account) {
  if (rt::clip(account).empty()) return;
  // A committed reconciliation has removed its work already: then nothing is written.
  if (!workRowsExist(account) && readAdjustments(account).empty()) return;
  const std::string rows = "work rows of the reconciliation of account " + rt::clip(account);
  try {
    rt::Transaction discard;
    if (deleteWork(account)) discard.commit();
  } catch (const rt::CommitFailed& e) {
    switch (e.saved()) {
      case rt::CommitFailed::Saved::Yes:
        rt::message("The " + rows +
                        " were removed, but the disk reported an error while making them "
                        "durable: " +
                        e.reason(),
                    "Work Rows", rt::Icon::Exclamation);
        break;
      case rt::CommitFailed::Saved::No:
        rt::message(
            "The " + rows + " were not removed: " + e.reason() + ". They stay as they were.",
            "Work Rows Not Removed", rt::Icon::Exclamation);
        break;
      case rt::CommitFailed::Saved::Unknown:
        rt::message("Whether the " + rows + " were removed cannot be told: " + e.reason() +
                        ". Open the account's reconciliation again to see whether its work is "
                        "still there.",
                    "Work Rows", rt::Icon::Hand);
        break;
    }
  } catch (const rt::SqlError& e) {
    rt::message("The " + rows + " were not removed: " + e.what() + ". They stay as they were.",
                "Work Rows Not Removed", rt::Icon::Exclamation);
  }
}

}  // namespace quindle
