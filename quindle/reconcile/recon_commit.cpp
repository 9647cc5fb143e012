#include "quindle/reconcile/recon_commit.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/pa_records.h"
#include "quindle/reconcile/recon_rules.h"
#include "quindle/reconcile/work_rows.h"
#include "runtime/core/message_box.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/data/field_update.h"
#include "runtime/data/row_copy.h"
#include "runtime/data/transaction.h"

namespace quindle {

namespace {

// A write that failed; its file manager has reported it. Ends the commit and rolls it back.
struct WriteFailed {};
// The commit is refused before it writes anything.
struct Refused {
  CommitOutcome outcome;
};

void must(int result) {
  if (result != 0) throw WriteFailed{};
}

class Commit {
 public:
  Commit(const CommitRequest& request, CommitResult& result)
      : m_(request.module), request_(request), result_(result) {
    clearedPeriod_ = rt::fit(m_.StatementYear, 4) + rt::fit(m_.StatementPeriod, 2);
    posting_ = !m_.IncreaseAdj.isZero() || !m_.DecreaseAdj.isZero();
  }

  // The file and record being worked, for a message.
  std::string where() const {
    return workRow_ != 0 ? "CHECKREC1 record " + std::to_string(workRow_) : where_;
  }

  void run() {
    readBank();
    rows_ = readWorkRows(m_.AccountToRec);
    chooseMarked();
    adjustments_ = readAdjustments(m_.AccountToRec);
    checkBalance();
    for (std::size_t i : checks_) markCheck(rows_[i]);
    for (std::size_t i : deposits_) markDeposit(rows_[i]);
    writeItemHistory();
    if (posting_) postAdjustments();
    recordBeginningBalance();
    rollForward();
    result_.report = report();
    at("CHECKREC1");
    if (!deleteWork(m_.AccountToRec)) throw WriteFailed{};
  }

 private:
  // The account as it stands inside the transaction: the balance the reconciliation starts from.
  void readBank() {
    auto& bank = glo::CHECKRECBANK;
    at("CHECKRECBANK account " + rt::shownValue(rt::clip(m_.AccountToRec)));
    bank.clear();
    bank.ACCOUNT = m_.AccountToRec;
    if (!bank.Access.TryFetch("BYACCOUNTNUMBER").found())
      throw Refused{CommitOutcome::AccountMissing};
    result_.startingBalance = bank.BEGINNINGBALANCE;
    useGl_ = bank.USEGL.clipped() == "1";
  }

  // The index of the account's row `id`; a tagged row that is not one of them refuses the commit.
  std::size_t rowOf(uint32_t id) const {
    auto it = std::lower_bound(rows_.begin(), rows_.end(), id,
                               [](const WorkRow& r, uint32_t wanted) { return r.id < wanted; });
    if (it == rows_.end() || it->id != id) throw Refused{CommitOutcome::WorkChanged};
    return static_cast<std::size_t>(it - rows_.begin());
  }

  static std::vector<uint32_t> sorted(std::vector<uint32_t> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  }

  // The checks marked (the tagged ones, or every cleared check) and the tagged deposits
  // that name their ledger detail, in row order.
  void chooseMarked() {
    if (request_.marking == CheckMarking::Tagged) {
      for (uint32_t id : sorted(request_.taggedChecks)) checks_.push_back(rowOf(id));
    } else {
      for (std::size_t i = 0; i < rows_.size(); ++i)
        if (isClearedCheck(rows_[i])) checks_.push_back(i);
    }
    for (uint32_t id : sorted(request_.taggedDeposits)) {
      const std::size_t i = rowOf(id);
      if (rows_[i].sysId != 0) deposits_.push_back(i);
    }
  }

  // What is marked, added up from the rows themselves, must come to the ending balance.
  void checkBalance() {
    at("CHECKREC1 account " + rt::shownValue(rt::clip(m_.AccountToRec)));
    rt::Decimal balance =
        result_.startingBalance - checkAmounts(rows_, checks_) + otherAmounts(rows_, deposits_);
    // Adjustments count only when they are posted.
    for (std::size_t n = 0; posting_ && n < adjustments_.size(); ++n) {
      at("CHECKRECADJ record " + std::to_string(n + 1));
      balance += adjustmentChange(adjustments_[n]);
    }
    if (balance != m_.EndingBal) throw Refused{CommitOutcome::Unbalanced};
  }

  // The check's history row is marked cleared (with the cleared date when one is given).
  void markCheck(const WorkRow& row) {
    workRow_ = row.id;
    const bool withDate = request_.marking == CheckMarking::ClearedDate && row.clearedDate != 0;
    if (row.apOrPay == "A") {
      auto& chk = glo::AP06CHECKHISTORY;
      chk.clear();
      chk.BankAccount = m_.AccountToRec;
      chk.CheckNo = row.checkNo;
      if (chk.Access.TryFetch("AKBANKACCOUNTCHECKNO").found() && chk.CheckNo != 0) {
        chk.Status = "C";
        if (withDate) chk.ClearedDate = row.clearedDate;
        must((withDate ? payablesClearedOn_ : payablesCleared_).Apply());
      }
    } else if (row.apOrPay == "P") {
      auto& chk = glo::PA05CHECKHIST;
      chk.clear();
      chk.CashAccount = m_.AccountToRec;
      chk.CheckNo = row.checkNo;
      if (chk.Access.TryFetch("AKBANKACCTCHECKNUM").found() && chk.CheckNo != 0) {
        chk.CheckStatus = "C";
        if (withDate) chk.ClearedDate = row.clearedDate;
        must((withDate ? payrollClearedOn_ : payrollCleared_).Apply());
      }
    }
    ++result_.checks;
  }

  // The detail at the work row's recorded position, when it is still the item that was loaded.
  template <class Detail>
  void reconcileDetail(Detail& detail, const rt::FieldUpdate& reconciled, const WorkRow& row) {
    if (!detail.Access.TryFetchPosition(row.sysId).found()) return;
    if (!rt::sameTextNoCase(detail.ACCOUNT.clipped(), row.account) ||
        detail.DATE != row.otherDate || detail.AMOUNT.get() != row.otherAmount)
      return;
    detail.RECONCILED = "X";
    must(reconciled.Apply());
  }

  void markDeposit(const WorkRow& row) {
    workRow_ = row.id;
    if (row.pyFile == "Y")
      reconcileDetail(glo::GL23, payrollDetailReconciled_, row);
    else
      reconcileDetail(glo::GL01, detailReconciled_, row);
    ++result_.deposits;
  }

  // The CHECKREC2 and ZKCHECKRECHIST rows of the reconciled work rows, copied from the rows
  // themselves: the checks' in row order, then the deposits'. A check's cleared date (and its
  // payroll flag) goes into its history only when the checks are marked by their cleared dates.
  void writeItemHistory() {
    const std::vector<uint32_t> checks = idsOf(checks_), deposits = idsOf(deposits_);
    auto& h = glo::CHECKREC2;
    at("CHECKREC2");
    h.clear();
    h.CLEAR = 1;
    h.RECONDATE = m_.PeriodEnd;
    const bool withDates = request_.marking == CheckMarking::ClearedDate;
    must((withDates ? historyWithDates_ : history_).Copy(checks));
    must(history_.Copy(deposits));
    auto& z = glo::ZKCHECKRECHIST;
    at("ZKCHECKRECHIST");
    z.clear();
    z.CLEAREDPERIOD = clearedPeriod_;
    must(periodHistory_.Copy(checks));
    must(periodHistory_.Copy(deposits));
  }

  std::vector<uint32_t> idsOf(const std::vector<std::size_t>& at) const {
    std::vector<uint32_t> ids;
    ids.reserve(at.size());
    for (std::size_t i : at) ids.push_back(rows_[i].id);
    return ids;
  }

  // An adjustment's row in a history file (CHECKREC2 or ZKCHECKRECHIST, whose adjustment fields
  // are the same): the record buffer cleared and the adjustment's fields set, the rest blank.
  template <typename HistoryFile>
  static void adjustmentRow(HistoryFile& h, const WorkAdjustment& a) {
    h.clear();
    h.ACCOUNT = a.account;
    h.OTHERDATE = a.date;
    h.ADJUSTMENTFLAG = "Y";
    h.OFFSETACCT = a.offset;
    h.INCREASE = a.debit;
    h.DECREASE = a.credit;
    h.POSTMONTH = a.postMonth;
    h.ADJCHECKNO = a.checkNo;
    h.ADJDESCRIPTION = a.description;
  }

  // The adjustment's history rows: the reconciliation's (by its date) and the period's.
  void insertAdjustmentHistory(const WorkAdjustment& a) {
    auto& h = glo::CHECKREC2;
    adjustmentRow(h, a);
    h.RECONDATE = m_.PeriodEnd;
    must(h.Access.Insert());

    auto& z = glo::ZKCHECKRECHIST;
    adjustmentRow(z, a);
    z.CLEAREDPERIOD = clearedPeriod_;
    must(z.Access.Insert());
  }

  // The id after the highest system id of the ledger; 1 for an empty ledger.
  static uint32_t nextSystemId() {
    auto& gl = glo::GL01;
    gl.Access.SetLast("BYSYSID");
    if (!gl.Access.TryPrevious().found()) return 1;
    return gl.SYSID.get() + 1;
  }

  void postLine(uint32_t sysId, const std::string& account, const WorkAdjustment& a,
                const rt::Decimal& amount) {
    auto& gl = glo::GL01;
    gl.clear();
    gl.SYSID = sysId;
    gl.ACCOUNT = account;
    gl.BATCH = adjustmentBatch(m_.PeriodEnd);
    gl.ENTRYNO = ++entryNo_;
    gl.SOURCE = "CD";
    gl.DATE = a.date;
    gl.AMOUNT = amount;
    gl.DESCRIPTION = a.description;
    gl.POSTMONTH = a.postMonth;
    gl.CHECKNO = a.checkNo;
    gl.RECONCILED = "C";
    must(gl.Access.Insert());
    ++result_.ledgerLines;
  }

  // Adds `change` to an account's balance of a post month; a missing balance row is created
  // holding the change.
  void changeBalance(const std::string& account, unsigned postMonth, const rt::Decimal& change) {
    auto& bal = glo::GL13;
    bal.clear();
    bal.ACCOUNTNUMBER = account;
    bal.POSTMONTH = postMonth;
    if (bal.Access.TryFetch("BYACCOUNTNUMBERPOSTMONTH").found()) {
      bal.AMOUNT = bal.AMOUNT.get() + change;
      must(balanceChanged_.Apply());
      return;
    }
    bal.clear();
    bal.ACCOUNTNUMBER = account;
    bal.POSTMONTH = postMonth;
    bal.AMOUNT = change;
    must(bal.Access.Insert());
  }

  void postAdjustments() {
    const uint32_t sysId = nextSystemId();
    entryNo_ = 0;
    for (const WorkAdjustment& a : adjustments_) {
      at("CHECKRECADJ record " + std::to_string(result_.adjustments + 1));
      insertAdjustmentHistory(a);
      ++result_.adjustments;
      // The bank account takes the change the balance check counted, the offset account the
      // other side; a row that changes nothing moves nothing in the ledger.
      const rt::Decimal bankChange = adjustmentChange(a);
      if (!useGl_ || bankChange.isZero()) continue;
      postLine(sysId, a.offset, a, -bankChange);
      postLine(sysId, m_.AccountToRec, a, bankChange);
      changeBalance(m_.AccountToRec, a.postMonth, bankChange);
      changeBalance(a.offset, a.postMonth, -bankChange);
    }
  }

  // The balance this reconciliation started from, for the account and the reconciliation date;
  // a row that exists and holds 0 gets it, one that holds another balance keeps it.
  void recordBeginningBalance() {
    auto& bb = glo::CHECKRECBEGBAL;
    at("CHECKRECBEGBAL account " + rt::shownValue(rt::clip(m_.AccountToRec)));
    bb.clear();
    bb.BANKACCOUNT = m_.AccountToRec;
    bb.RECONDATE = m_.PeriodEnd;
    if (bb.Access.TryFetch("AKRECONDATEBANKACCT").found()) {
      if (!bb.BALANCE.get().isZero()) return;
      bb.BALANCE = result_.startingBalance;
      must(bb.Access.UpdateFields({"BALANCE"}));
      return;
    }
    bb.clear();
    bb.BANKACCOUNT = m_.AccountToRec;
    bb.RECONDATE = m_.PeriodEnd;
    bb.BALANCE = result_.startingBalance;
    must(bb.Access.Insert());
  }

  // The account's row read at the start is still in the buffer: nothing else of the commit reads
  // the bank file.
  void rollForward() {
    auto& bank = glo::CHECKRECBANK;
    at("CHECKRECBANK account " + rt::shownValue(rt::clip(m_.AccountToRec)));
    bank.PREVBALANCE = bank.BEGINNINGBALANCE.get();
    bank.BEGINNINGBALANCE = m_.EndingBal;
    bank.LASTRECONDATE = m_.PeriodEnd;
    must(bank.Access.UpdateFields({"PREVBALANCE", "BEGINNINGBALANCE", "LASTRECONDATE"}));
  }

  // What the report prints: every row marked, as the check or the deposit it was marked as, and
  // every adjustment. The rows move into it (a row marked as both is copied once): nothing reads
  // them afterwards.
  CommittedItems report() {
    std::vector<bool> deposit(rows_.size(), false);
    for (std::size_t i : deposits_) deposit[i] = true;
    CommittedItems items{
        m_.AccountToRec,        result_.startingBalance, m_.IncreaseAdj, m_.DecreaseAdj, {}, {},
        std::move(adjustments_)};
    items.checks.reserve(checks_.size());
    for (std::size_t i : checks_)
      items.checks.push_back(deposit[i] ? rows_[i] : std::move(rows_[i]));
    items.deposits.reserve(deposits_.size());
    for (std::size_t i : deposits_) items.deposits.push_back(std::move(rows_[i]));
    return items;
  }

  const ReconModule& m_;
  const CommitRequest& request_;
  CommitResult& result_;
  void at(std::string where) {
    where_ = std::move(where);
    workRow_ = 0;
  }

  std::string where_;     // the file and record being worked, for a message
  uint32_t workRow_ = 0;  // ... or the work row being worked
  std::string clearedPeriod_;
  bool posting_ = false, useGl_ = false;
  int entryNo_ = 0;
  std::vector<WorkRow> rows_;                // the account's work rows, in row order
  std::vector<std::size_t> checks_;          // the rows marked as cleared checks
  std::vector<std::size_t> deposits_;        // the rows marked as reconciled ledger details
  std::vector<WorkAdjustment> adjustments_;  // the account's adjustments, in row number order
  // The writes made for every marked row, their fields named once.
  const rt::FieldUpdate payablesCleared_{glo::AP06CHECKHISTORY.Access, {"Status"}},
      payablesClearedOn_{glo::AP06CHECKHISTORY.Access, {"Status", "ClearedDate"}},
      payrollCleared_{glo::PA05CHECKHIST.Access, {"CheckStatus"}},
      payrollClearedOn_{glo::PA05CHECKHIST.Access, {"CheckStatus", "ClearedDate"}},
      detailReconciled_{glo::GL01.Access, {"RECONCILED"}},
      payrollDetailReconciled_{glo::GL23.Access, {"RECONCILED"}},
      balanceChanged_{glo::GL13.Access, {"AMOUNT"}};
  // The history rows of the marked work rows, each file's in one statement a list.
  const rt::RowCopy history_{glo::CHECKREC1.Access,
                             "TAGGINGFIELD",
                             glo::CHECKREC2.Access,
                             {"CLEAR", "CLEAREDDATE", "PYFILE"}},
      historyWithDates_{glo::CHECKREC1.Access, "TAGGINGFIELD", glo::CHECKREC2.Access, {"CLEAR"}},
      periodHistory_{glo::CHECKREC1.Access, "TAGGINGFIELD", glo::ZKCHECKRECHIST.Access};
};

// Nothing of a refused or failed commit stands: only the balance it started from is told.
CommitResult notCommitted(CommitOutcome outcome, const rt::Decimal& startingBalance) {
  CommitResult result;
  result.outcome = outcome;
  result.startingBalance = startingBalance;
  return result;
}

void useFiles() {
  for (glo::FileObject* f : std::initializer_list<glo::FileObject*>{
           &glo::CHECKREC1, &glo::CHECKREC2, &glo::CHECKRECADJ, &glo::CHECKRECBANK,
           &glo::CHECKRECBEGBAL, &glo::ZKCHECKRECHIST, &glo::GL01, &glo::GL23, &glo::GL13,
           &glo::AP06CHECKHISTORY, &glo::PA05CHECKHIST})
    f->Access.UseFile();
}

}  // namespace

ReconReportBody CommittedItems::body() const {
  return reconciliationReportBody(account, startingBalance, increaseAdj, decreaseAdj, checks,
                                  deposits, adjustments);
}

CommitResult commitReconciliation(const CommitRequest& request) {
  CommitResult result;
  if (rt::clip(request.module.AccountToRec).empty()) {
    result.outcome = CommitOutcome::AccountMissing;
    return result;
  }
  useFiles();
  Commit commit(request, result);
  try {
    rt::Transaction transaction;
    commit.run();
    transaction.commit();
    result.outcome = CommitOutcome::Committed;
  } catch (const Refused& refused) {
    result = notCommitted(refused.outcome, result.startingBalance);
  } catch (const std::overflow_error& e) {
    // Amounts too large to add up: the transaction rolled back, so nothing was written.
    rt::message("The reconciliation was not committed: the amounts of " + commit.where() +
                    " cannot be worked out (" + e.what() + "). Nothing was changed.",
                "Amount Too Large", rt::Icon::Hand, rt::Button::Ok);
    result = notCommitted(CommitOutcome::Failed, result.startingBalance);
  } catch (const WriteFailed&) {
    result = notCommitted(CommitOutcome::Failed, result.startingBalance);
  } catch (const rt::CommitFailed& e) {
    switch (e.saved()) {
      case rt::CommitFailed::Saved::Yes:
        result.outcome = CommitOutcome::CommittedDiskError;
        break;
      case rt::CommitFailed::Saved::Unknown:
        result = notCommitted(CommitOutcome::SaveUnknown, result.startingBalance);
        break;
      case rt::CommitFailed::Saved::No:
        rt::message("The reconciliation was not saved: " + e.reason() +
                        ". Nothing of it is in the data file, and its work rows stay as they were.",
                    "Reconciliation Not Saved", rt::Icon::Hand, rt::Button::Ok);
        result = notCommitted(CommitOutcome::Failed, result.startingBalance);
        break;
    }
    result.diskError = e.reason();
  } catch (const rt::SqlError& e) {
    glo::CHECKREC1.Access.driverFailed(e, false);
    result = notCommitted(CommitOutcome::Failed, result.startingBalance);
  }
  return result;
}

}  // namespace quindle
