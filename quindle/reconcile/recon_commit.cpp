#include "quindle/reconcile/recon_commit.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/pa_records.h"
#include "quindle/reconcile/recon_rules.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/data/transaction.h"

namespace quindle {

namespace {

// A write that failed; its file manager has reported it. Ends the commit and rolls it back.
struct WriteFailed {};
// The work file holds another account's rows. Ends the commit before it writes anything.
struct OtherAccountLoaded {};

void must(int result) {
  if (result != 0) throw WriteFailed{};
}

// One CHECKRECADJ row, read before the ledger is written.
struct Adjustment {
  std::string account, description, offset;
  rt::Date date = 0;
  rt::Decimal debit, credit;
  unsigned postMonth = 0;
  uint32_t checkNo = 0;
};

class Commit {
 public:
  Commit(const CommitRequest& request, CommitResult& result)
      : m_(request.module), request_(request), result_(result) {
    clearedPeriod_ = rt::fit(m_.StatementYear, 4) + rt::fit(m_.StatementPeriod, 2);
  }

  const std::string& where() const { return where_; }

  void run(bool useGl) {
    checkWorkFileAccount();
    clearWorkTags();
    if (request_.marking == CheckMarking::Tagged) {
      for (uint32_t id : sorted(request_.taggedChecks))
        if (loadWorkRow(id)) markCheck(0);
    } else {
      markCheckedByDate();
    }
    for (uint32_t id : sorted(request_.taggedDeposits))
      if (loadWorkRow(id)) markDeposit();
    if (!m_.IncreaseAdj.isZero() || !m_.DecreaseAdj.isZero()) postAdjustments(useGl);
    recordBeginningBalance();
    rollForward();
    where_ = "CHECKREC1";
    result_.report = collectReconciliationReport(m_.AccountToRec, result_.startingBalance,
                                                 m_.IncreaseAdj, m_.DecreaseAdj);
    must(glo::CHECKREC1.Access.Recreate());
    must(glo::CHECKRECADJ.Access.Recreate());
  }

 private:
  static std::vector<uint32_t> sorted(std::vector<uint32_t> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  }

  // The work file is one per data folder: another window may have loaded another account into it
  // since this reconciliation was loaded. Such rows are never committed under this account.
  void checkWorkFileAccount() {
    auto& w = glo::CHECKREC1;
    w.Access.SetFileOrder();
    while (w.Access.TryNext() == 0)
      if (!rt::sameTextNoCase(w.ACCOUNT.clipped(), rt::clip(m_.AccountToRec)))
        throw OtherAccountLoaded{};
  }

  // Rows tagged when the tags were last saved but untagged since must not be marked or printed.
  void clearWorkTags() {
    auto& w = glo::CHECKREC1;
    std::vector<int64_t> tagged;
    w.Access.SetFileOrder();
    while (w.Access.TryNext() == 0)
      if (w.CLEAR != 0) tagged.push_back(w.Access.Position());
    for (int64_t position : tagged) {
      must(w.Access.FetchPosition(position));
      w.CLEAR = 0;
      must(w.Access.Update());
    }
  }

  bool loadWorkRow(uint32_t id) {
    auto& w = glo::CHECKREC1;
    w.clear();
    w.TAGGINGFIELD = id;
    return w.Access.TryFetch("BYTAGGINGKEY") == 0;
  }

  // The cleared-date window's pass: every row with a cleared date, in row order.
  void markCheckedByDate() {
    auto& w = glo::CHECKREC1;
    std::vector<uint32_t> ids;
    w.Access.SetFirst("BYTAGGINGKEY");
    while (w.Access.TryNext() == 0)
      if (w.CLEAREDDATE != 0) ids.push_back(w.TAGGINGFIELD);
    for (uint32_t id : ids)
      if (loadWorkRow(id)) markCheck(glo::CHECKREC1.CLEAREDDATE);
  }

  // The work row in the buffer is a check: its history row is marked cleared (with the cleared
  // date when one is given), the work row reconciled, and its history rows written.
  void markCheck(rt::Date clearedDate) {
    auto& w = glo::CHECKREC1;
    where_ = "CHECKREC1 record " + std::to_string(w.TAGGINGFIELD.get());
    if (w.APORPAY.clipped() == "A") {
      auto& chk = glo::AP06CHECKHISTORY;
      chk.clear();
      chk.BankAccount = m_.AccountToRec;
      chk.CheckNo = w.CHKNUM.get();
      if (chk.Access.TryFetch("AKBANKACCOUNTCHECKNO") == 0 && chk.CheckNo != 0) {
        chk.Status = "C";
        if (clearedDate != 0) chk.ClearedDate = clearedDate;
        must(chk.Access.Update());
      }
    } else if (w.APORPAY.clipped() == "P") {
      auto& chk = glo::PA05CHECKHIST;
      chk.clear();
      chk.CashAccount = m_.AccountToRec;
      chk.CheckNo = w.CHKNUM.get();
      if (chk.Access.TryFetch("AKBANKACCTCHECKNUM") == 0 && chk.CheckNo != 0) {
        chk.CheckStatus = "C";
        if (clearedDate != 0) chk.ClearedDate = clearedDate;
        must(chk.Access.Update());
      }
    }
    w.CLEAR = 1;
    must(w.Access.Update());
    insertItemHistory(clearedDate != 0);
    ++result_.checks;
  }

  // The detail at the work row's recorded position, when it is still the item that was loaded.
  template <class Detail>
  void reconcileDetail(Detail& detail) {
    auto& w = glo::CHECKREC1;
    if (detail.Access.TryFetchPosition(w.SYSID.get()) != 0) return;
    if (!rt::sameTextNoCase(detail.ACCOUNT.str(), w.ACCOUNT.str()) ||
        detail.DATE != w.OTHERDATE.get() || detail.AMOUNT.get() != w.OTHERAMOUNT.get())
      return;
    detail.RECONCILED = "X";
    must(detail.Access.Update());
  }

  void markDeposit() {
    auto& w = glo::CHECKREC1;
    where_ = "CHECKREC1 record " + std::to_string(w.TAGGINGFIELD.get());
    if (w.SYSID == 0) return;
    if (w.PYFILE.clipped() == "Y")
      reconcileDetail(glo::GL23);
    else
      reconcileDetail(glo::GL01);
    w.CLEAR = 1;
    must(w.Access.Update());
    insertItemHistory(false);
    ++result_.deposits;
  }

  // CHECKREC2 and ZKCHECKRECHIST rows of the work row in the buffer.
  void insertItemHistory(bool withClearedDate) {
    auto& w = glo::CHECKREC1;
    auto& h = glo::CHECKREC2;
    h.clear();
    h.SYSID = w.SYSID.get();
    h.CLEAR = 1;
    h.ACCOUNT = w.ACCOUNT;
    h.CHKDATE = w.CHKDATE.get();
    h.CHKNUM = w.CHKNUM.get();
    h.CHKPAYEECODE = w.CHKPAYEECODE.str();
    h.CHKPAYEENAME = w.CHKPAYEENAME.str();
    h.CHKAMOUNT = w.CHKAMOUNT.get();
    h.CHKTYPE = w.CHKTYPE.str();
    h.OTHERDATE = w.OTHERDATE.get();
    h.OTHERCHECKNO = w.OTHERCHECKNO.get();
    h.OTHERREFERENCE = w.OTHERREFERENCE.str();
    h.OTHERAMOUNT = w.OTHERAMOUNT.get();
    h.BATCHID = w.BATCHID.str();
    h.RECONDATE = m_.PeriodEnd;
    if (withClearedDate) {
      h.CLEAREDDATE = w.CLEAREDDATE.get();
      h.PYFILE = w.PYFILE.str();
    }
    must(h.Access.Insert());

    auto& z = glo::ZKCHECKRECHIST;
    z.clear();
    z.ACCOUNT = w.ACCOUNT;
    z.CHKDATE = w.CHKDATE.get();
    z.CHKNUM = w.CHKNUM.get();
    z.CHKPAYEECODE = w.CHKPAYEECODE.str();
    z.CHKPAYEENAME = w.CHKPAYEENAME.str();
    z.CHKAMOUNT = w.CHKAMOUNT.get();
    z.CHKTYPE = w.CHKTYPE.str();
    z.OTHERDATE = w.OTHERDATE.get();
    z.OTHERCHECKNO = w.OTHERCHECKNO.get();
    z.OTHERREFERENCE = w.OTHERREFERENCE.str();
    z.OTHERAMOUNT = w.OTHERAMOUNT.get();
    z.CLEAREDPERIOD = clearedPeriod_;
    must(z.Access.Insert());
  }

  void insertAdjustmentHistory(const Adjustment& a) {
    auto& h = glo::CHECKREC2;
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
    h.RECONDATE = m_.PeriodEnd;
    must(h.Access.Insert());

    auto& z = glo::ZKCHECKRECHIST;
    z.clear();
    z.ACCOUNT = a.account;
    z.OTHERDATE = a.date;
    z.ADJUSTMENTFLAG = "Y";
    z.OFFSETACCT = a.offset;
    z.INCREASE = a.debit;
    z.DECREASE = a.credit;
    z.POSTMONTH = a.postMonth;
    z.ADJCHECKNO = a.checkNo;
    z.ADJDESCRIPTION = a.description;
    z.CLEAREDPERIOD = clearedPeriod_;
    must(z.Access.Insert());
  }

  static std::vector<Adjustment> readAdjustments() {
    auto& adj = glo::CHECKRECADJ;
    adj.Access.UseFile();
    std::vector<Adjustment> rows;
    adj.Access.SetFileOrder();
    while (adj.Access.TryNext() == 0) {
      Adjustment a;
      a.account = adj.ACCOUNT.str();
      a.date = adj.DATE;
      a.description = adj.DESCRIPTION.str();
      a.offset = adj.OFFSETACCT.str();
      a.debit = adj.DEBITAMT;
      a.credit = adj.CREDITAMT;
      a.postMonth = adj.POSTMONTH;
      a.checkNo = adj.CHECKNO;
      rows.push_back(std::move(a));
    }
    return rows;
  }

  // The id after the highest system id of the ledger; 1 for an empty ledger.
  static uint32_t nextSystemId() {
    auto& gl = glo::GL01;
    gl.Access.SetLast("BYSYSID");
    if (gl.Access.TryPrevious() != 0) return 1;
    return gl.SYSID.get() + 1;
  }

  void postLine(uint32_t sysId, const std::string& account, const Adjustment& a,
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
  static void changeBalance(const std::string& account, unsigned postMonth,
                            const rt::Decimal& change) {
    auto& bal = glo::GL13;
    bal.Access.UseFile();
    bal.clear();
    bal.ACCOUNTNUMBER = account;
    bal.POSTMONTH = postMonth;
    if (bal.Access.TryFetch("BYACCOUNTNUMBERPOSTMONTH") == 0) {
      bal.AMOUNT = bal.AMOUNT.get() + change;
      must(bal.Access.Update());
      return;
    }
    bal.clear();
    bal.ACCOUNTNUMBER = account;
    bal.POSTMONTH = postMonth;
    bal.AMOUNT = change;
    must(bal.Access.Insert());
  }

  void postAdjustments(bool useGl) {
    const std::vector<Adjustment> rows = readAdjustments();
    glo::GL01.Access.UseFile();
    const uint32_t sysId = nextSystemId();
    entryNo_ = 0;
    for (const Adjustment& a : rows) {
      where_ = "CHECKRECADJ record " + std::to_string(result_.adjustments + 1);
      insertAdjustmentHistory(a);
      ++result_.adjustments;
      // A row with neither an increase nor a decrease moves nothing in the ledger.
      if (!useGl || (a.debit.isZero() && a.credit.isZero())) continue;
      rt::Decimal offsetAmount, bankAmount;
      if (!a.debit.isZero()) {
        offsetAmount = -a.debit;
        bankAmount = a.debit;
      }
      if (!a.credit.isZero()) {
        offsetAmount = a.credit;
        bankAmount = -a.credit;
      }
      postLine(sysId, a.offset, a, offsetAmount);
      postLine(sysId, m_.AccountToRec, a, bankAmount);
      const rt::Decimal bankChange = a.debit.isZero() ? -a.credit : a.debit;
      changeBalance(m_.AccountToRec, a.postMonth, bankChange);
      changeBalance(a.offset, a.postMonth, -bankChange);
    }
  }

  // The balance this reconciliation started from, for the account and the reconciliation date;
  // a row that exists and holds 0 gets it, one that holds another balance keeps it.
  void recordBeginningBalance() {
    auto& bb = glo::CHECKRECBEGBAL;
    bb.Access.UseFile();
    bb.clear();
    bb.BANKACCOUNT = m_.AccountToRec;
    bb.RECONDATE = m_.PeriodEnd;
    if (bb.Access.TryFetch("AKRECONDATEBANKACCT") == 0) {
      if (!bb.BALANCE.get().isZero()) return;
      bb.BALANCE = result_.startingBalance;
      must(bb.Access.Update());
      return;
    }
    bb.clear();
    bb.BANKACCOUNT = m_.AccountToRec;
    bb.RECONDATE = m_.PeriodEnd;
    bb.BALANCE = result_.startingBalance;
    must(bb.Access.Insert());
  }

  void rollForward() {
    auto& bank = glo::CHECKRECBANK;
    where_ = "CHECKRECBANK account " + rt::clip(m_.AccountToRec);
    bank.clear();
    bank.ACCOUNT = m_.AccountToRec;
    must(bank.Access.Fetch("BYACCOUNTNUMBER"));
    bank.PREVBALANCE = bank.BEGINNINGBALANCE.get();
    bank.BEGINNINGBALANCE = m_.EndingBal;
    bank.LASTRECONDATE = m_.PeriodEnd;
    must(bank.Access.Update());
  }

  const ReconModule& m_;
  const CommitRequest& request_;
  CommitResult& result_;
  std::string where_;  // the file and record being worked, for a message
  std::string clearedPeriod_;
  int entryNo_ = 0;
};

// Nothing of a failed commit stands: only the balance it started from is told.
CommitResult failed(const rt::Decimal& startingBalance) {
  CommitResult result;
  result.outcome = CommitOutcome::Failed;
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

CommitResult commitReconciliation(const CommitRequest& request) {
  CommitResult result;
  const ReconModule& m = request.module;
  useFiles();
  auto& bank = glo::CHECKRECBANK;
  bank.clear();
  bank.ACCOUNT = m.AccountToRec;
  if (rt::clip(m.AccountToRec).empty() || bank.Access.TryFetch("BYACCOUNTNUMBER") != 0) {
    result.outcome = CommitOutcome::AccountMissing;
    return result;
  }
  if (!m.Difference.isZero()) {
    result.outcome = CommitOutcome::Unbalanced;
    return result;
  }
  result.startingBalance = bank.BEGINNINGBALANCE;
  const bool useGl = bank.USEGL.clipped() == "1";
  Commit commit(request, result);
  try {
    rt::Transaction transaction;
    commit.run(useGl);
    transaction.commit();
    result.outcome = CommitOutcome::Committed;
  } catch (const std::overflow_error& e) {
    // Amounts too large to add up: the transaction rolled back, so nothing was written.
    rt::message("The reconciliation was not committed: the amounts of " + commit.where() +
                    " cannot be worked out (" + e.what() + "). Nothing was changed.",
                "Amount Too Large", rt::Icon::Hand, rt::Button::Ok);
    result = failed(result.startingBalance);
  } catch (const OtherAccountLoaded&) {
    result = failed(result.startingBalance);
    result.outcome = CommitOutcome::OtherAccount;
  } catch (const WriteFailed&) {
    result = failed(result.startingBalance);
  } catch (const rt::SqlError& e) {
    glo::CHECKREC1.Access.driverFailed(e, false);
    result = failed(result.startingBalance);
  }
  return result;
}

}  // namespace quindle
