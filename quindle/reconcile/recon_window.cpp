#include "quindle/reconcile/recon_window.h"

#include <utility>

#include "common/window/window_controls.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/adjustment_change.h"
#include "quindle/bank_procedures.h"
#include "quindle/payroll_restriction.h"
#include "quindle/quindle_frame.h"
#include "quindle/reconcile/adjustments_window.h"
#include "quindle/reconcile/recon_loader.h"
#include "quindle/reconcile/recon_progress.h"
#include "runtime/core/message_box.h"
#include "runtime/core/picture.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/ui/events.h"

namespace quindle {

using rt::ui::Level;
using namespace recon;

namespace {

constexpr int kLookupBankAccount = 1;

cmn::ProcedureSettings settingsFor(ReconKind kind) {
  cmn::ProcedureSettings s;
  s.name = kind == ReconKind::Tagging ? "CriteriaForCheckReconciliation"
                                      : "CriteriaForCheckRecUsingClearedDate";
  s.kind = cmn::kListKind;
  s.firstField = kAccount;
  s.tabExclusions = {kAdjustments, kCancel, kHelp, kOk, kCheckStyle};
  s.helpButton = kHelp;
  s.files = {&glo::AP02VENDOR,  &glo::CHECKREC1,      &glo::CHECKREC2,
             &glo::CHECKRECADJ, &glo::CHECKRECBANK,   &glo::CHECKRECBEGBAL,
             &glo::GL01,        &glo::ZKCHECKRECHIST, &glo::PA02EMPLOYEE};
  return s;
}

// The ending balance becomes the account's beginning balance: the entry takes what that field
// holds.
rt::ui::Binding bindBalance(rt::Decimal& d) {
  rt::ui::Binding b = cmn::bindAmount(d);
  b.accepts = rt::ui::bindField(glo::CHECKRECBANK.BEGINNINGBALANCE).accepts;
  return b;
}

// Said whenever a saved reconciliation is taken up, at opening or for an account typed or chosen.
void cautionResumed() {
  invalid(
      "You Have Already Started A Reconciliation. If You Have Made Any New Entries To This Bank "
      "Account Since That Time, They Will Not Be Reflected Here.  Choose Cancel And Start Again "
      "If That Is The Case.",
      "Caution");
}

}  // namespace

void recon::invalid(const std::string& text, const char* title) {
  rt::message(text, title, rt::Icon::Exclamation, rt::Button::Ok);
}

ReconciliationWindow::ReconciliationWindow(ReconKind kind)
    : WindowProcedure(quindleFrame(), settingsFor(kind)), kind_(kind) {
  m_ = reconModule().snapshot();
  // Its job is the reconciliation's commit: closed before it, the window did not run.
  setOutcome(cmn::WorkOutcome::notRun());
}

ReconciliationWindow::~ReconciliationWindow() = default;

rt::ui::Bindings ReconciliationWindow::bindings() {
  using rt::ui::bindString;
  return {
      {"MOD:AccountToRec", bindString(m_.AccountToRec)},
      {"MOD:ClearedCheckBal", cmn::bindAmount(m_.ClearedCheckBal)},
      {"MOD:ClearedTransBal", cmn::bindAmount(m_.ClearedTransBal)},
      {"MOD:ClearedAmt", cmn::bindAmount(m_.ClearedAmt)},
      {"MOD:ClearedBal", cmn::bindAmount(m_.ClearedBal)},
      {"MOD:EndingBal", bindBalance(m_.EndingBal)},
      {"MOD:Difference", cmn::bindAmount(m_.Difference)},
      {"MOD:TotalAdjust", cmn::bindAmount(m_.TotalAdjust)},
      {"LOC:ItemsInTransit", cmn::bindAmount(itemsInTransit_)},
      {"LOC:AdjBalance", cmn::bindAmount(adjBalance_)},
      {"LOC:PeriodText", bindString(periodText_)},
      {"LOC:CheckStyle", bindString(checkStyle_)},
      {"LOC:DepositStyle", bindString(depositStyle_)},
      {"CRB:DESCRIPTION", bindString(bank_.description)},
      {"CRB:BEGINNINGBALANCE", cmn::bindAmount(bank_.beginningBalance)},
  };
}

// The period and its year, as they stand: "/2024" for a reconciliation begun by its date alone.
std::string ReconciliationWindow::periodText() const {
  return rt::clip(m_.StatementPeriod) + "/" + rt::clip(m_.StatementYear);
}

void ReconciliationWindow::InitAfterOpen() {
  for (glo::FileObject* f : std::initializer_list<glo::FileObject*>{
           &glo::GL23, &glo::GL02, &glo::AP06CHECKHISTORY, &glo::GL13, &glo::PA05CHECKHIST,
           &glo::AP06NONAPCHECKHEADER})
    f->Access.UseFile();
  resumeRefused_ = false;
  startReconciliation();
  readItems();
  itemsInTransit_ = rt::Decimal();
  if (!rt::clip(loadedAccount_).empty()) takeAdjustmentTotals(loadedAccount_, false);
  setUpLists();
  if (m_.PeriodAnswer == 'N') PostClose();
  periodText_ = periodText();
  if (m_.PeriodEnd != 0)
    win().setTitle("Account Reconciliation For Period Ending " +
                   rt::clip(rt::format(rt::Value(m_.PeriodEnd), "@D1")));
  recomputeBalances();
  win().display();
}

// A saved reconciliation of an account no other window holds resumes (the first in account
// order), unless its account includes payroll and the user may not reconcile payroll; those held
// by other windows are theirs to finish. Without one a new reconciliation asks for its period. A
// saved one whose period was lost (the library was loaded anew) asks for the period first.
void ReconciliationWindow::startReconciliation() {
  SavedReconciliation first = claimFirstSaved();
  const std::string saved = first.account;
  keepClaim(std::move(first.claim), saved);
  if (saved.empty()) {
    publish();
    GetReconciliationDate();
    m_ = reconModule().snapshot();
    return;
  }
  m_.AccountToRec = saved;
  bank_ = readBankAccount(saved);
  if (!mayUseAccount(m_.AccountToRec)) {
    invalid("A reconciliation was already begun for account " +
                rt::shownValue(rt::clip(m_.AccountToRec)) +
                ", which includes Payroll. Security prevents you from reconciling Payroll.",
            "Invalid Account");
    resumeRefused_ = true;
    PostClose();
    return;
  }
  if (m_.PeriodEnd == 0) {
    publish();
    GetReconciliationDate();
    const std::string account = m_.AccountToRec;
    m_ = reconModule().snapshot();
    m_.AccountToRec = account;
    if (m_.PeriodAnswer != 'Y' || m_.PeriodEnd == 0) {
      m_.PeriodAnswer = 'N';
      return;
    }
  }
  // Adjustments saved without an account are this reconciliation's; a failed write was reported
  // and leaves them for the next time.
  resumeWork(saved, "");
  cautionResumed();
  loadedAccount_ = m_.AccountToRec;
  m_.PeriodAnswer = 'Y';
}

void ReconciliationWindow::setUpLists() {
  auto hooks = [this](bool checks) {
    ReconWorkList::Hooks h;
    h.account = [this] { return loadedAccount_; };
    h.tagsChanged = [this, checks] { sumTags(checks); };
    h.eventTaken = [this] { sumClearedDates(); };
    return h;
  };
  checks_ = std::make_unique<ReconWorkList>(*this, kind_, true, tagging(), hooks(true));
  deposits_ = std::make_unique<ReconWorkList>(*this, kind_, false, true, hooks(false));
  checks_->init();
  deposits_->init();
}

void ReconciliationWindow::InitAfterRefresh() {
  if (resumeRefused_ || m_.PeriodAnswer == 'N') return;
  restoreTags();
  if (!tagging()) sumClearedDates();
  recomputeBalances();
  win().display();
}

void ReconciliationWindow::publish() {
  reconModule().assign(m_);
}

void ReconciliationWindow::refreshLists() {
  if (checks_) checks_->reload();
  if (deposits_) deposits_->reload();
}

Level ReconciliationWindow::TakeEvent() {
  Level level = WindowProcedure::TakeEvent();
  if (hasWindow() && !done_) {
    recomputeBalances();
    win().display();
  }
  return level;
}

Level ReconciliationWindow::TakeSelected() {
  // Leaving the account entry always runs its steps, even when nothing was typed.
  if (win().field() == kAccount)
    if (auto* c = win().control(kAccount)) c->setDirty(true);
  return WindowProcedure::TakeSelected();
}

Level ReconciliationWindow::TakeAccepted() {
  Level level = WindowProcedure::TakeAccepted();
  // A button pressed on an account typed but not yet accepted waits for the account's steps: when
  // they refuse the account (selecting it again) the button is given up before it reaches here.
  switch (win().accepted()) {
    case kAccount:
      takeAccount();
      break;
    case kAccountLookup:
      takeLookup();
      break;
    case kEnding:
      recomputeBalances();
      break;
    case kAdjustments:
      takeAdjustments();
      break;
    case kOk:
      takeOk();
      break;
    case kCancel:
      win().post(rt::ui::event::CloseWindow);
      break;
    default:
      break;
  }
  return level;
}

// The account entry: the account must be a bank account (and not a payroll one for a user barred
// from payroll); an account with a saved reconciliation takes it up, another new account, or an
// account whose lists are empty, is counted and loaded. False when the account was refused (and
// the user told why), or could not be taken (the loaded one stays).
bool ReconciliationWindow::takeAccount() {
  const BankAccountRow bank = readBankAccount(m_.AccountToRec);
  if (!rt::clip(m_.AccountToRec).empty()) {
    if (!bank.found)
      return refuseAccount(tagging() ? "Bank Account is Not in Manage Bank Accounts."
                                     : "Bank Account is Not On File.");
    if (!mayUseAccount(m_.AccountToRec)) return refuseAccount(kPayrollRefusal);
  }
  // The account is claimed for this window before anything is loaded for it; the claim of the
  // loaded account is given up only once the new one is loaded.
  std::unique_ptr<cmn::DataClaim> claim;
  const std::string account = rt::clip(m_.AccountToRec);
  if (!account.empty() && !newClaim(account, claim)) return keepLoadedAccount();
  const bool listsEmpty = checks_->empty() && deposits_->empty();
  const bool saved = !sameWorkAccount(account, loadedAccount_) && workRowsExist(account);
  if (saved) {
    if (!resumeAccount(account)) return keepLoadedAccount();
  } else if (workFileNeedsRebuild(m_.AccountToRec, loadedAccount_, listsEmpty)) {
    if (!loadAccount(bank)) return keepLoadedAccount();
  }
  keepClaim(std::move(claim), account);
  if (bank.found) bank_ = bank;
  refreshLists();
  if (saved) {
    restoreTags();
    if (!tagging()) sumClearedDates();
  }
  recomputeBalances();
  win().display();
  return true;
}

// The account is refused: the user is told why and the entry emptied.
bool ReconciliationWindow::refuseAccount(const std::string& text) {
  invalid(text, "Invalid Account");
  m_.AccountToRec.clear();
  win().display(kAccount);
  win().select(kAccount);
  return false;
}

// Anything that stops the account from being taken leaves the loaded one (and its claim).
bool ReconciliationWindow::keepLoadedAccount() {
  m_.AccountToRec = loadedAccount_;
  win().display();
  win().select(kAccount);
  return false;
}

// The account's saved reconciliation is taken up as at opening, never loaded anew; the one left for
// it is given up. False when that could not be written (reported).
bool ReconciliationWindow::resumeAccount(const std::string& account) {
  if (!resumeWork(account, claim_ ? claimedAccount_ : "")) return false;
  cautionResumed();
  loadedAccount_ = m_.AccountToRec;
  readItems();
  takeAdjustmentTotals(loadedAccount_, true);
  forgetTags();
  return true;
}

// The account's candidates are counted and loaded into the work file in place of the loaded
// account's. False when there are none (the user is told) or the load's write failed (its file
// manager said so; the work file is as it was).
bool ReconciliationWindow::loadAccount(const BankAccountRow& bank) {
  LoadRequest r{m_.AccountToRec, m_.PeriodEnd, rt::clip(m_.InclPY) == "Y",
                bank.useGl,      bank.useAp,   bank.usePay};
  if (rt::clip(m_.AccountToRec).empty()) r.useGl = r.useAp = r.usePay = "";
  const CandidateCounts counts = countCandidates(r);
  if (!counts.any()) {
    invalid("No Check Transactions for Account " + rt::fit(m_.AccountToRec, 15) + ".",
            "Nothing To Do");
    return false;
  }
  LoadResult loaded;
  {
    ReconProgress progress("Retrieving Information - Please Be Patient...");
    loaded = rebuildWorkFile(r, counts, &progress, claim_ ? claimedAccount_ : "");
  }
  if (!loaded.complete) {  // told as it failed; a later load or commit may still do the work
    setOutcome(cmn::WorkOutcome::failed(
        "the account " + rt::clip(m_.AccountToRec) + " could not be loaded for reconciling", true));
    return false;
  }
  loadedAccount_ = m_.AccountToRec;
  readItems();
  takeAdjustmentTotals(loadedAccount_, true);
  forgetTags();
  return true;
}

// Claims `account` (clipped) unless this window holds its claim already: `claim` then stays empty.
// False, after saying who holds it, when another process or window reconciles the account.
bool ReconciliationWindow::newClaim(const std::string& account,
                                    std::unique_ptr<cmn::DataClaim>& claim) const {
  if (claim_ && sameWorkAccount(account, claimedAccount_)) return true;
  claim = claimAccount(account);
  return claim != nullptr;
}

// Makes a new claim the window's own, in place of the one it held; no claim keeps the one held.
void ReconciliationWindow::keepClaim(std::unique_ptr<cmn::DataClaim> claim,
                                     const std::string& account) {
  if (!claim) return;
  claim_ = std::move(claim);
  claimedAccount_ = account;
}

// The account entry's steps have run for the account shown: it is the loaded one and claimed.
bool ReconciliationWindow::accountAccepted() const {
  const std::string account = rt::clip(m_.AccountToRec);
  return !account.empty() && sameWorkAccount(account, loadedAccount_) && claim_ &&
         sameWorkAccount(account, claimedAccount_);
}

// A chosen account is accepted in the entry as if typed: the entry's steps run on it next.
void ReconciliationWindow::takeLookup() {
  Update();
  glo::CHECKRECBANK.ACCOUNT = m_.AccountToRec;
  const bool chosen =
      Run(kLookupBankAccount, rt::ui::request::SelectRecord) == rt::ui::response::RequestCompleted;
  // The lookup leaves the bank record it read last in the buffer; the balances shown come from
  // the window's own copy of the account's row.
  if (!chosen) recomputeBalances();
  Reset(true);
  if (chosen) win().acceptChosen(kAccount, rt::Value(glo::CHECKRECBANK.ACCOUNT.str()));
  win().select(kAccount);
}

void ReconciliationWindow::CallProcedure(int number) {
  if (number == kLookupBankAccount) {
    publish();
    SelectBankAccountinQuindle();
  }
}

// The account's adjustments make the adjustment totals; `always`: also when it has none.
void ReconciliationWindow::takeAdjustmentTotals(const std::string& account, bool always) {
  const AdjustmentSums sums = accountAdjustments(account);
  if (sums.rows == 0 && !always) return;
  m_.IncreaseAdj = sums.increase;
  m_.DecreaseAdj = sums.decrease;
  m_.TotalAdjust = adjustmentChange(m_.IncreaseAdj, m_.DecreaseAdj);
}

// The adjustments belong to the account loaded: the account's steps run first when they have not
// run for the account shown, and without an account there are none to enter.
void ReconciliationWindow::takeAdjustments() {
  Update();
  if (!accountAccepted()) {
    if (rt::clip(m_.AccountToRec).empty())
      invalid("Bank Account is Not On File.", "Invalid Account");
    else
      takeAccount();
    return;
  }
  publish();
  UpdateChkAdjFile();
  const ReconModule after = reconModule().snapshot();
  m_.IncreaseAdj = after.IncreaseAdj;
  m_.DecreaseAdj = after.DecreaseAdj;
  recomputeBalances();
  Reset(false);
}

Level ReconciliationWindow::TakeCloseEvent() {
  glo::CHECKREC1.Access.BufferWrites(false);
  if (!done_ && !resumeRefused_ && workRowsExist(loadedAccount_)) {
    const int answer =
        rt::message("Choose 'OK' To Save This Reconciliation", "Save?", rt::Icon::Question,
                    rt::Button::Ok | rt::Button::Cancel, rt::Button::Cancel);
    if (answer == rt::Button::Ok)
      saveTags();
    else
      done_ = true;
  }
  return WindowProcedure::TakeCloseEvent();
}

Level ReconciliationWindow::Kill() {
  const bool finished = done_;
  if (checks_) checks_->cancelEdit();
  if (checks_) checks_->list().Kill();
  if (deposits_) deposits_->list().Kill();
  Level level = WindowProcedure::Kill();
  if (finished) {
    // The account's work goes (a commit has removed it already); other accounts' stays.
    if (claim_) discardWork(claimedAccount_);
    m_.clearGroup();
  }
  publish();
  return level;
}

}  // namespace quindle
