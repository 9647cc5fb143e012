/*
 * Rebuilds the reconciliation work file CHECKREC1 for one bank account from general-ledger detail
 * (GL01, and GL23 for the previous year), payables check history and payroll check history.
 * countCandidates walks each enabled source's key range for the account and counts rows that
 * qualify; rebuildWorkFile reads only the sources whose count is above zero. Every qualifying item
 * is read into memory before one transaction deletes the account's old work rows, adopts its
 * adjustments and inserts ledger rows, then check rows. A failed insert or delete throws
 * WriteFailed, so the transaction is never committed and the result is reset to empty.
 */
#include "quindle/reconcile/recon_loader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/pa_records.h"
#include "quindle/payables_payee.h"
#include "quindle/reconcile/recon_rules.h"
#include "quindle/reconcile/work_rows.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/data/transaction.h"

namespace quindle {

namespace {

// A general-ledger item between reading and writing (the window's OTHQ).
struct LedgerItem {
  rt::Date date = 0;
  uint32_t checkNo = 0;
  std::string reference;
  rt::Decimal amount;
  std::string batch;
  // Record position of the ledger row in its own file, written to the work row's SYSID so the row
  // can be found again.
  uint32_t position = 0;
  bool previousYear = false;
};

// A check between reading and writing (the window's CHQ).
struct CheckItem {
  rt::Date date = 0;
  uint32_t checkNo = 0;
  std::string payeeCode;
  std::string payeeName;
  std::string type;
  rt::Decimal amount;
  // 'A' for a payables check, 'P' for a payroll check; written as the one-character APORPAY.
  char apOrPay = 'A';
};

// Account codes are compared ignoring case, so each scan keeps going across rows whose account
// differs only in case.
bool sameAccount(const std::string& a, const std::string& b) {
  return rt::sameTextNoCase(a, b);
}

// The first flag is set when useGl clips to "1"; the second is set when useAp's flag number is 0.
SourceFlags sourceFlags(const LoadRequest& r) {
  return {rt::clip(r.useGl) == "1", flagNumber(r.useAp) == 0};
}

// A write of the load that failed; its file manager has reported it. Ends the load, which is
// rolled back whole.
struct WriteFailed {};

// Scoped progress phase: construction starts a phase and destruction ends it, so each block in
// rebuildWorkFile reports as one phase; with a null pointer every call does nothing.
class Progress {
 public:
  explicit Progress(LoadProgress* p) : p_(p) {
    if (p_) p_->phaseStarted();
  }
  ~Progress() {
    if (p_) p_->phaseEnded();
  }
  void item() {
    if (p_) p_->itemTaken();
  }

 private:
  LoadProgress* p_;
};

// GL01 and GL23 share one layout; the scans read either through the same fields.
template <class Detail>
long countLedger(Detail& file, const std::string& account, SourceFlags flags) {
  long n = 0;
  file.Access.UseFile();
  // The record is cleared before the account is set, so the start key holds only the account and
  // the walk stops at the first row of another account.
  file.clear();
  file.ACCOUNT = account;
  file.Access.Set("BYACCOUNT");
  while (file.Access.TryNext().found() && sameAccount(file.ACCOUNT, account)) {
    if (ledgerCounted(file.AMOUNT, file.SOURCE.str(), file.RECONCILED.str(), flags)) ++n;
  }
  return n;
}

template <class Detail>
void readLedger(Detail& file, bool previousYear, const LoadRequest& r, std::vector<LedgerItem>& out,
                Progress& progress) {
  const SourceFlags flags = sourceFlags(r);
  file.Access.UseFile();
  file.clear();
  file.ACCOUNT = r.account;
  file.Access.Set("BYACCTPOSTDATE");
  while (file.Access.TryNext().found() && sameAccount(file.ACCOUNT, r.account)) {
    // Every scanned row advances progress, including rows that ledgerLoaded rejects.
    progress.item();
    if (!ledgerLoaded(file.AMOUNT, file.SOURCE.str(), file.RECONCILED.str(), file.DATE,
                      file.POSTMONTH, previousYear, r.periodEnd, flags))
      continue;
    LedgerItem item;
    item.date = file.DATE;
    item.checkNo = file.CHECKNO;
    item.reference = file.DESCRIPTION.str();
    item.amount = file.AMOUNT;
    item.batch = file.BATCH.str();
    item.position = static_cast<uint32_t>(file.Access.Position());
    item.previousYear = previousYear;
    out.push_back(std::move(item));
  }
}

long countPayables(const std::string& account) {
  auto& chk = glo::AP06CHECKHISTORY;
  long n = 0;
  chk.Access.UseFile();
  chk.clear();
  chk.BankAccount = account;
  chk.CheckNo = 999999999;
  chk.Access.Set("AKBANKACCOUNTCHECKNO");
  while (chk.Access.TryNext().found() && sameAccount(chk.BankAccount, account))
    if (payablesCounted(chk.Status.str())) ++n;
  return n;
}

long countPayroll(const std::string& account) {
  auto& chk = glo::PA05CHECKHIST;
  long n = 0;
  chk.Access.UseFile();
  chk.clear();
  chk.CashAccount = account;
  chk.CheckNo = 0;
  chk.Access.Set("AKBANKACCTCHECKNUM");
  while (chk.Access.TryNext().found() && sameAccount(chk.CashAccount, account))
    if (payrollCounted(chk.CheckStatus.str())) ++n;
  return n;
}

// Keeps at most the first 30 characters, clipped, to fit the payee-name column.
std::string first30(const std::string& s) {
  return rt::clip(rt::sub(s, 1, 30));
}

void readPayables(const LoadRequest& r, std::vector<CheckItem>& out, Progress& progress) {
  auto& chk = glo::AP06CHECKHISTORY;
  chk.Access.UseFile();
  chk.clear();
  chk.BankAccount = r.account;
  chk.CheckNo = 999999999;
  chk.Access.Set("AKBANKACCOUNTCHECKNO");
  while (chk.Access.TryNext().found() && sameAccount(chk.BankAccount, r.account)) {
    progress.item();
    if (!payablesLoaded(chk.Status.str(), chk.CheckDate, r.periodEnd)) continue;
    CheckItem item;
    item.date = chk.CheckDate;
    item.checkNo = chk.CheckNo;
    item.payeeCode = chk.VendCode.str();
    item.type = payablesTypeText(chk.CheckType.str());
    item.amount = chk.NetAmount;
    item.apOrPay = 'A';
    // The payee reads two other files; the scan goes on from its own position afterwards.
    const std::string type = chk.CheckType.clipped();
    item.payeeName =
        first30(payablesPayeeOrCode(writtenOutsidePayables(type.empty() ? ' ' : type[0]),
                                    chk.CheckAID.get(), chk.VendCode.str()));
    out.push_back(std::move(item));
  }
}

void readPayroll(const LoadRequest& r, std::vector<CheckItem>& out, Progress& progress) {
  auto& chk = glo::PA05CHECKHIST;
  auto& emp = glo::PA02EMPLOYEE;
  emp.Access.UseFile();
  chk.Access.UseFile();
  chk.clear();
  chk.CashAccount = r.account;
  chk.CheckNo = 0;
  chk.Access.Set("AKBANKACCTCHECKNUM");
  while (chk.Access.TryNext().found() && sameAccount(chk.CashAccount, r.account)) {
    progress.item();
    if (!payrollLoaded(chk.CheckStatus.str(), chk.CheckIssueDate, r.periodEnd)) continue;
    CheckItem item;
    item.date = chk.CheckIssueDate;
    item.checkNo = chk.CheckNo;
    item.payeeCode = chk.EmpID.str();
    item.type = payrollTypeText(chk.DirectDepositFlag.str(), chk.ManualCheckFlag.str());
    item.amount = chk.NetAmount;
    item.apOrPay = 'P';
    emp.EmpID = chk.EmpID.str();
    // The payee name is "Last, First" cut to 30 characters; an employee not on file falls back to
    // the clipped employee id.
    if (emp.Access.TryFetch("PKEMPLOYEEID").found())
      item.payeeName = rt::sub(emp.LastName.clipped() + ", " + emp.FirstName.clipped(), 1, 30);
    else
      item.payeeName = rt::clip(item.payeeCode);
    out.push_back(std::move(item));
  }
}

void writeLedgerRows(std::vector<LedgerItem>& items, const std::string& account, LoadResult& result,
                     Progress& progress) {
  // A stable sort by date keeps GL01 items ahead of GL23 items on the same date, since GL01 is
  // read first.
  std::stable_sort(items.begin(), items.end(),
                   [](const LedgerItem& a, const LedgerItem& b) { return a.date < b.date; });
  auto& w = glo::CHECKREC1;
  for (const LedgerItem& item : items) {
    w.clear();
    w.ACCOUNT = account;
    w.OTHERDATE = item.date;
    w.OTHERCHECKNO = item.checkNo;
    w.OTHERREFERENCE = item.reference;
    w.OTHERAMOUNT = item.amount;
    w.SYSID = item.position;
    w.BATCHID = item.batch;
    w.PYFILE = item.previousYear ? "Y" : "N";
    // WriteFailed unwinds to rebuildWorkFile, which discards the partial counts and leaves the
    // transaction uncommitted.
    if (w.Access.Insert() != 0) throw WriteFailed{};
    // A ledger amount goes to netOf as its second argument, a check amount as its first (see
    // writeCheckRows).
    result.netTotal += netOf(rt::Decimal(), item.amount);
    ++result.ledgerRows;
    progress.item();
  }
}

void writeCheckRows(std::vector<CheckItem>& items, const std::string& account, LoadResult& result,
                    Progress& progress) {
  // Ordered by number, then by date: a payroll check 900 dated the 7th before the end comes ahead
  // of payables check 900 dated the 5th before. Equal number and date keep read order, payables
  // before payroll.
  std::stable_sort(items.begin(), items.end(), [](const CheckItem& a, const CheckItem& b) {
    if (a.checkNo != b.checkNo) return a.checkNo < b.checkNo;
    return a.date < b.date;
  });
  auto& w = glo::CHECKREC1;
  for (const CheckItem& item : items) {
    w.clear();
    w.ACCOUNT = account;
    w.CHKDATE = item.date;
    w.CHKNUM = item.checkNo;
    w.CHKPAYEECODE = item.payeeCode;
    w.CHKPAYEENAME = item.payeeName;
    w.CHKTYPE = item.type;
    w.CHKAMOUNT = item.amount;
    w.APORPAY = std::string(1, item.apOrPay);
    if (w.Access.Insert() != 0) throw WriteFailed{};
    result.netTotal += netOf(item.amount, rt::Decimal());
    ++result.checkRows;
    progress.item();
  }
}

}  // namespace

bool workFileNeedsRebuild(const std::string& account, const std::string& loadedAccount,
                          bool listsEmpty) {
  // Example: moving from "1010-00" to "1020-00" rebuilds; staying on "1010-00" rebuilds only when
  // the lists are empty, and a blank account never rebuilds for empty lists.
  if (!sameAccount(account, loadedAccount)) return true;
  return listsEmpty && !rt::clip(account).empty();
}

CandidateCounts countCandidates(const LoadRequest& r) {
  CandidateCounts c;
  if (rt::clip(r.useGl) == "1") {
    c.ledger = countLedger(glo::GL01, r.account, sourceFlags(r));
    // GL23 is counted only when GL01 has no qualifying row, so any non-zero count makes
    // rebuildWorkFile read GL01 and, when the request includes the previous year, GL23.
    if (c.ledger == 0) c.ledger = countLedger(glo::GL23, r.account, sourceFlags(r));
  }
  if (rt::clip(r.useAp) == "1") c.payables = countPayables(r.account);
  if (rt::clip(r.usePay) == "1") c.payroll = countPayroll(r.account);
  return c;
}

LoadResult rebuildWorkFile(const LoadRequest& r, const CandidateCounts& counts,
                           LoadProgress* progress, const std::string& leaving) {
  // Everything is read first, so the write lock is held only while the rows are written.
  std::vector<LedgerItem> ledger;
  // A source whose count is zero is skipped even if rows qualify by now, so the counts should be
  // taken just before the rebuild.
  const bool useLedger = rt::clip(r.useGl) == "1" && counts.ledger > 0;
  if (useLedger) {
    Progress p(progress);
    readLedger(glo::GL01, false, r, ledger, p);
    if (r.includePreviousYear) readLedger(glo::GL23, true, r, ledger, p);
  }
  std::vector<CheckItem> checks;
  if (rt::clip(r.useAp) == "1" && counts.payables > 0) {
    Progress p(progress);
    readPayables(r, checks, p);
  }
  if (rt::clip(r.usePay) == "1" && counts.payroll > 0) {
    Progress p(progress);
    readPayroll(r, checks, p);
  }
  LoadResult result;
  try {
    Progress p(progress);
    rt::Transaction load;
    // Another account's work rows are deleted in the same transaction, so leaving it and loading
    // this one succeed or fail together.
    if (!rt::clip(leaving).empty() && !sameAccount(leaving, r.account) && !deleteWork(leaving))
      throw WriteFailed{};
    // Adjustments are adopted before the old rows are deleted; a false return from any of these
    // steps ends the load like a failed insert.
    if (!adoptUnassignedAdjustments(r.account) || !adoptSpelledOtherwise(r.account))
      throw WriteFailed{};
    if (!deleteWorkRows(r.account)) throw WriteFailed{};
    if (useLedger) writeLedgerRows(ledger, r.account, result, p);
    // Called even with no checks read; an empty list inserts nothing.
    writeCheckRows(checks, r.account, result, p);
    load.commit();
    result.complete = true;
  } catch (const WriteFailed&) {
    // The result is reset so the caller sees complete as false with all counts zero.
    result = LoadResult{};
  } catch (const rt::CommitFailed& e) {
    // Its text says what the file holds; a load the file holds is done.
    if (e.saved() == rt::CommitFailed::Saved::Yes) {
      rt::message(
          "The reconciliation's work rows were loaded, but the disk reported an error "
          "while making them durable: " +
              e.reason(),
          "Work Rows", rt::Icon::Exclamation);
      // The rows are in the file, so the load counts as done and keeps its counts; only the
      // durability warning is shown.
      result.complete = true;
    } else {
      // Not saved: the file manager reports the error and the result goes back to empty, as for a
      // failed write.
      glo::CHECKREC1.Access.driverFailed(e, false);
      result = LoadResult{};
    }
  } catch (const rt::SqlError& e) {
    glo::CHECKREC1.Access.driverFailed(e, false);
    result = LoadResult{};
  }
  return result;
}

}  // namespace quindle
