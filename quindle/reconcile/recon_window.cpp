#include "quindle/reconcile/recon_window.h"

#include <cstring>
#include <utility>

#include "common/window/window_controls.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/bank_procedures.h"
#include "quindle/payroll_restriction.h"
#include "quindle/quindle_frame.h"
#include "quindle/reconcile/adjustments_window.h"
#include "quindle/reconcile/bank_account_row.h"
#include "quindle/reconcile/recon_commit.h"
#include "quindle/reconcile/recon_loader.h"
#include "quindle/reconcile/recon_progress.h"
#include "quindle/reconcile/reconciliation_report.h"
#include "quindle/reconcile/work_rows.h"
#include "runtime/core/message_box.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_view_source.h"
#include "runtime/ui/eip.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/multitag.h"

namespace quindle {

using rt::ui::Level;
using namespace recon;

namespace {

// Each list shows the rows of the account the window loaded.
constexpr const char* kChecksFilter =
    "(Quindle1:ChkPayeeName <> '' OR Quindle1:ChkAmount <> 0) AND Quindle1:Account = "
    "LOC:LoadedAccount";
constexpr const char* kDepositsFilter =
    "(Quindle1:OtherReference <> '' OR Quindle1:OtherAmount <> 0) AND Quindle1:Account = "
    "LOC:LoadedAccount";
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

void invalid(const std::string& text, const char* title) {
  rt::message(text, title, rt::Icon::Exclamation, rt::Button::Ok);
}

// Said whenever a saved reconciliation is taken up, at opening or for an account typed or chosen.
void cautionResumed() {
  invalid(
      "You Have Already Started A Reconciliation. If You Have Made Any New Entries To This Bank "
      "Account Since That Time, They Will Not Be Reflected Here.  Choose Cancel And Start Again "
      "If That Is The Case.",
      "Caution");
}

// The cleared date of a check: any date, and a blank one takes the check out of the cleared ones.
class ClearedDateEditor : public rt::ui::EditColumnClass {
 public:
  ClearedDateEditor() { Init("d1"); }
  // The editor opens with its whole text selected, so the date typed replaces the one shown.
  void CreateControl() override {
    EditColumnClass::CreateControl();
    SetProperty(31756, 1);
    SetProperty(31757, 1);
    SetProperty(rt::ui::eip::SelectAllProperty, 1);
  }
  std::optional<rt::Value> Accept(const std::string& typed) const override {
    if (rt::clip(typed).empty()) return rt::Value(0);
    return EditColumnClass::Accept(typed);
  }
};

}  // namespace

// One of the two lists over CHECKREC1: its view (in row order, with its filter), its queue, the
// list engine and, when its rows are tagged, the tagging object. Rows are shaded every second one.
class ReconciliationWindow::WorkList {
 public:
  WorkList(ReconciliationWindow& owner, bool checks, bool tagged)
      : owner_(owner),
        checks_(checks),
        source_(glo::CHECKREC1.Access, &glo::CHECKREC1.Relate),
        queue_(
            rt::ui::parseListFormat(checks ? checksListFormat(owner.kind_) : depositsListFormat()),
            columns(checks, tagged, owner.kind_), hidden(checks)),
        list_(*this) {
    if (tagged) tag_ = std::make_unique<rt::ui::MultiTagClass>();
  }

  void init() {
    rt::ui::Window& w = owner_.win();
    const int control = checks_ ? kChecksList : kDepositsList;
    source_.view().bind("LOC:LoadedAccount",
                        [this] { return rt::Value(rt::clip(owner_.loadedAccount_)); });
    source_.view().setFilter(checks_ ? kChecksFilter : kDepositsFilter);
    if (tag_) {
      tag_->SetMessages("Tag", "UnTag", "Filter On", "Filter Off", "Invert", "Tag All",
                        "UnTag All");
      tag_->InitWindow(owner_, list_, queue_, "Add tagged", control);
      tag_->SetRecord(glo::CHECKREC1.Access, "BYTAGGINGKEY", "QUINDLE1:TAGGINGFIELD");
      tag_->SetStyleIcon("~EMTmarkB.ico", "~EMTblank.ico");
      list_.Init(control, owner_, queue_, tag_->Source(source_));
    } else {
      list_.Init(control, owner_, queue_, source_);
    }
    list_.popupMenu = false;
    list_.AddSortOrder(nullptr, "QUINDLE1:BYTAGGINGKEY");
    for (std::size_t c = 0; c < queue_.columnCount(); ++c) {
      const std::string& name = queue_.columnName(c);
      if (name.rfind("QUINDLE1:", 0) == 0) list_.AddField(name, queue_.fieldNumber(name));
    }
    for (const std::string& name : hidden(checks_)) list_.AddField(name, queue_.fieldNumber(name));
    list_.SetItems(12);
    w.setProperty(control, rt::ui::prop::LineHeight, 10);
    if (tag_) {
      const int first = checks_ ? kCheckTag : kDepositTag;
      const char* roles[] = {"BUTTON:TAG",    "BUTTON:UNTAG",  "BUTTON:FILTER",  "BUTTON:UNFILTER",
                             "BUTTON:INVERT", "BUTTON:TAGALL", "BUTTON:UNTAGALL"};
      for (int i = 0; i < 7; ++i) tag_->RegControl(first + i, roles[i]);
    }
    if (checks_ && owner_.kind_ == ReconKind::ClearedDate) {
      // The check list of the cleared-date window is edited in place in its last column only.
      list_.EIP = &eip_;
      list_.CHANGECONTROL = kEnterClearedDate;
      eip_.TABACTION = 9;
      eip_.ENTERACTION = 1;  // the class library's own Enter and focus-loss actions
      eip_.FOCUSLOSSACTION = 1;
      eip_.ARROWACTION = 25;
      eip_.DELETEACTION = 1;
      eip_.AddEditControl(&clearedDate_, queue_.fieldNumber("QUINDLE1:CLEAREDDATE"));
    }
    list_.SetSort(1);
  }

  rt::ui::BrowseClass& list() { return list_; }
  bool editing() const { return eip_.editing(); }
  void cancelEdit() {
    if (eip_.editing()) eip_.Cancel();
  }
  rt::ui::MultiTagClass* tag() { return tag_.get(); }
  bool empty() const { return queue_.empty(); }
  void reload() { list_.ScrollTop(); }

 private:
  static std::vector<std::string> columns(bool checks, bool tagged, ReconKind kind) {
    std::vector<std::string> c;
    if (tagged) c.push_back("MultiTag:Mark");
    if (checks) {
      for (const char* f : {"CHKNUM", "CHKTYPE", "CHKDATE", "CHKPAYEENAME", "CHKAMOUNT"})
        c.push_back(std::string("QUINDLE1:") + f);
      if (kind == ReconKind::ClearedDate) c.push_back("QUINDLE1:CLEAREDDATE");
    } else {
      for (const char* f :
           {"OTHERDATE", "OTHERCHECKNO", "OTHERREFERENCE", "BATCHID", "OTHERAMOUNT"})
        c.push_back(std::string("QUINDLE1:") + f);
    }
    return c;
  }
  static std::vector<std::string> hidden(bool checks) {
    const std::vector<const char*> names =
        checks ? std::vector<const char*>{"ACCOUNT",        "CLEAR",       "SYSID",
                                          "CHKPAYEECODE",   "OTHERDATE",   "OTHERCHECKNO",
                                          "OTHERREFERENCE", "OTHERAMOUNT", "APORPAY",
                                          "TAGGINGFIELD"}
               : std::vector<const char*>{"SYSID", "CLEAR", "ACCOUNT", "TAGGINGFIELD"};
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string("QUINDLE1:") + n);
    return out;
  }

  // The list engine: tagging keys before the list's own, the tag marks in each row, shading.
  class List : public rt::ui::BrowseClass {
   public:
    explicit List(WorkList& owner) : owner_(owner) {}
    rt::ui::Level TakeEvent(rt::ui::WindowManager& wm) override {
      rt::ui::MultiTagClass* tag = owner_.tag_.get();
      const rt::ui::Event& e = wm.window().current();
      // Work rows are made by the loads only: no key inserts or deletes one.
      if (EIP && !EIP->editing() && e.field == listControl() &&
          e.number == rt::ui::event::AlertKey &&
          (e.keyCode == rt::ui::key::Insert || e.keyCode == rt::ui::key::Delete))
        return Level::Benign;
      if (tag && e.field == listControl() && e.number == rt::ui::event::AlertKey &&
          tag->TakeKey(e.keyCode)) {
        owner_.afterEvent();
        return Level::Benign;
      }
      Level level = BrowseClass::TakeEvent(wm);
      if (tag) tag->TakeEvent();
      owner_.afterEvent();
      return level;
    }
    void SetQueueRecord() override {
      BrowseClass::SetQueueRecord();
      if (owner_.tag_) owner_.tag_->SetQueueRecord(queueBuffer());
    }
    void Fetch() override {
      BrowseClass::Fetch();
      for (std::size_t i = 0; i < queue().size(); ++i)
        queue().row(i).shade(i % 2 == 0 ? rt::ui::kDefaultColour : cmn::kShadedRowColour);
    }
    void SetAlerts() override {
      BrowseClass::SetAlerts();
      if (owner_.owner_.hasWindow())
        if (auto* c = owner_.owner_.win().control(listControl())) c->alert(rt::ui::key::MouseRight);
    }

   private:
    WorkList& owner_;
  };

  // After the list and its tagging object took an event: a changed set of tags is summed again;
  // the cleared-date window's checks are summed by their dates after every event of their list.
  void afterEvent() {
    if (tag_ && tag_->ChangeStatus()) owner_.sumTags(checks_);
    if (checks_ && owner_.kind_ == ReconKind::ClearedDate && !eip_.editing())
      owner_.sumClearedDates();
  }

  ReconciliationWindow& owner_;
  bool checks_;
  rt::ui::ViewBrowseSource source_;
  rt::ui::ListQueue queue_;
  std::unique_ptr<rt::ui::MultiTagClass> tag_;
  rt::ui::EipManager eip_;
  ClearedDateEditor clearedDate_;
  List list_;
};

ReconciliationWindow::ReconciliationWindow(ReconKind kind)
    : WindowProcedure(quindleFrame(), settingsFor(kind)), kind_(kind) {
  m_ = reconModule().snapshot();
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
  loadedNetTotal_ = workFileNetTotal(loadedAccount_);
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
    invalid("A reconciliation was already begun for account " + rt::clip(m_.AccountToRec) +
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
  checks_ = std::make_unique<WorkList>(*this, true, tagging());
  deposits_ = std::make_unique<WorkList>(*this, false, true);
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

// The tags saved in the work rows come back: checks (tagging window only) and deposits.
void ReconciliationWindow::restoreTags() {
  if (!workRowsExist(loadedAccount_)) return;
  ReconProgress progress("Restoring Previous Selections - Please Be Patient...");
  auto& w = glo::CHECKREC1;
  std::vector<uint32_t> checks, deposits;
  forEachWorkRow(loadedAccount_, [&] {
    progress.step();
    if (w.CLEAR != 1) return;
    if (w.CHKNUM != 0) checks.push_back(w.TAGGINGFIELD);
    if (w.OTHERDATE != 0) deposits.push_back(w.TAGGINGFIELD);
  });
  auto retag = [&](WorkList& list, const std::vector<uint32_t>& ids) {
    rt::ui::MultiTagClass* tag = list.tag();
    if (!tag || ids.empty()) return;
    for (uint32_t id : ids) {
      w.clear();
      w.TAGGINGFIELD = id;
      if (w.Access.TryFetch("BYTAGGINGKEY") == 0) tag->Tag(2, 1);
    }
    tag->ChangeStatus();
    list.reload();
  };
  if (tagging()) retag(*checks_, checks);
  retag(*deposits_, deposits);
  if (tagging()) sumTags(true);
  sumTags(false);
}

void ReconciliationWindow::sumTags(bool checks) {
  WorkList& list = checks ? *checks_ : *deposits_;
  rt::ui::MultiTagClass* tag = list.tag();
  if (!tag) return;
  rt::Decimal sum;
  auto& w = glo::CHECKREC1;
  if (tag->HasTagged() && tag->BeginProc()) {
    while (tag->NextProc()) sum += checks ? w.CHKAMOUNT.get() : w.OTHERAMOUNT.get();
    tag->EndProc();
  }
  (checks ? m_.ClearedCheckBal : m_.ClearedTransBal) = sum;
  recomputeBalances();
  if (hasWindow()) win().display();
}

void ReconciliationWindow::sumClearedDates() {
  auto& w = glo::CHECKREC1;
  rt::Decimal sum;
  forEachWorkRow(loadedAccount_, [&] {
    if (w.CLEAREDDATE != 0 && (w.CHKNUM != 0 || !w.CHKPAYEENAME.clipped().empty()))
      sum += w.CHKAMOUNT.get();
  });
  m_.ClearedCheckBal = sum;
}

void ReconciliationWindow::recomputeBalances() {
  if (done_) return;
  BalanceInputs in;
  in.beginningBalance = bank_.beginningBalance;
  in.clearedCheckBal = m_.ClearedCheckBal;
  in.clearedTransBal = m_.ClearedTransBal;
  in.increaseAdj = m_.IncreaseAdj;
  in.decreaseAdj = m_.DecreaseAdj;
  in.endingBal = m_.EndingBal;
  in.loadedNetTotal = loadedNetTotal_;
  const ReconBalances b = computeBalances(in);
  m_.ClearedAmt = b.clearedAmt;
  m_.ClearedBal = b.clearedBal;
  m_.Difference = b.difference;
  m_.TotalAdjust = b.totalAdjust;
  itemsInTransit_ = b.itemsInTransit;
  adjBalance_ = b.adjBalance;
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
  // A button pressed on an account typed but not yet accepted: the account's steps run first, and
  // when they refused the account (and said why) the button does nothing more.
  const bool accountJustRefused = std::exchange(accountRefused_, false);
  switch (win().accepted()) {
    case kAccount:
      accountRefused_ = !takeAccount();
      break;
    case kAccountLookup:
      takeLookup();
      break;
    case kEnding:
      recomputeBalances();
      break;
    case kAdjustments:
      if (!accountJustRefused) takeAdjustments();
      break;
    case kOk:
      if (!accountJustRefused) takeOk();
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
// the user told why).
bool ReconciliationWindow::takeAccount() {
  const BankAccountRow bank = readBankAccount(m_.AccountToRec);
  auto refuse = [&](const std::string& text) {
    invalid(text, "Invalid Account");
    m_.AccountToRec.clear();
    win().display(kAccount);
    win().select(kAccount);
    return false;
  };
  if (!rt::clip(m_.AccountToRec).empty()) {
    if (!bank.found) {
      return refuse(tagging() ? "Bank Account is Not in Manage Bank Accounts."
                              : "Bank Account is Not On File.");
    }
    if (!mayUseAccount(m_.AccountToRec)) return refuse(kPayrollRefusal);
  }
  // Anything that stops the account from being taken leaves the loaded one (and its claim).
  auto keepLoaded = [&] {
    m_.AccountToRec = loadedAccount_;
    win().display();
    win().select(kAccount);
    return false;
  };
  // The account is claimed for this window before anything is loaded for it; the claim of the
  // loaded account is given up only once the new one is loaded.
  std::unique_ptr<cmn::DataClaim> claim;
  const std::string account = rt::clip(m_.AccountToRec);
  if (!account.empty() && !newClaim(account, claim)) return keepLoaded();
  const bool listsEmpty = checks_->empty() && deposits_->empty();
  const bool saved =
      !rt::sameTextNoCase(account, rt::clip(loadedAccount_)) && workRowsExist(account);
  if (saved) {
    // The account's saved reconciliation is taken up as at opening, never loaded anew; the one
    // left for it is given up.
    if (!resumeWork(account, claim_ ? claimedAccount_ : "")) return keepLoaded();
    cautionResumed();
    loadedNetTotal_ = workFileNetTotal(account);
    loadedAccount_ = m_.AccountToRec;
    takeAdjustmentTotals(loadedAccount_, true);
    forgetTags();
  } else if (workFileNeedsRebuild(m_.AccountToRec, loadedAccount_, listsEmpty)) {
    LoadRequest r{m_.AccountToRec, m_.PeriodEnd, rt::clip(m_.InclPY) == "Y",
                  bank.useGl,      bank.useAp,   bank.usePay};
    if (rt::clip(m_.AccountToRec).empty()) r.useGl = r.useAp = r.usePay = "";
    const CandidateCounts counts = countCandidates(r);
    if (!counts.any()) {
      invalid("No Check Transactions for Account " + rt::fit(m_.AccountToRec, 15) + ".",
              "Nothing To Do");
      return keepLoaded();
    }
    LoadResult loaded;
    {
      ReconProgress progress("Retrieving Information - Please Be Patient...");
      loaded = rebuildWorkFile(r, counts, &progress, claim_ ? claimedAccount_ : "");
    }
    // A load whose write failed (its file manager said so) left the work file as it was.
    if (!loaded.complete) return keepLoaded();
    loadedNetTotal_ = loaded.netTotal;
    loadedAccount_ = m_.AccountToRec;
    takeAdjustmentTotals(loadedAccount_, true);
    forgetTags();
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

// The tags of the account left go, with their sums.
void ReconciliationWindow::forgetTags() {
  for (WorkList* l : {checks_.get(), deposits_.get()})
    if (l->tag()) {
      l->tag()->UntagAll();
      l->tag()->ChangeStatus();
    }
  m_.ClearedCheckBal = m_.ClearedTransBal = rt::Decimal();
}

// Claims `account` (clipped) unless this window holds its claim already: `claim` then stays empty.
// False, after saying who holds it, when another process or window reconciles the account.
bool ReconciliationWindow::newClaim(const std::string& account,
                                    std::unique_ptr<cmn::DataClaim>& claim) const {
  if (claim_ && rt::sameTextNoCase(account, claimedAccount_)) return true;
  claim = std::make_unique<cmn::DataClaim>(reconciliationClaim(account));
  if (claim->held()) return true;
  claim->refuse("Bank account " + account);
  claim.reset();
  return false;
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
  return !account.empty() && rt::sameTextNoCase(account, rt::clip(loadedAccount_)) && claim_ &&
         rt::sameTextNoCase(account, claimedAccount_);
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
  m_.TotalAdjust = m_.IncreaseAdj - m_.DecreaseAdj;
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

// OK: the commit runs as one transaction on the tagged rows and adds up itself what it marks; a
// committed reconciliation offers its report and closes. The tag sums are kept current as the
// tags change, so OK does not walk the tagged rows: it hands the commit their ids.
void ReconciliationWindow::takeOk() {
  Update();
  // OK never commits an account whose entry steps (bank account, payroll restriction, claim, load)
  // have not run for it: they run now, and OK waits for the next press.
  if (!rt::clip(m_.AccountToRec).empty() && !accountAccepted()) {
    takeAccount();
    return;
  }
  // A lock file removed while this window held it lets another process claim the account anew:
  // nothing is committed on a claim that is no longer this window's (the next OK claims again).
  if (claim_ && !claim_->stillHeld()) {
    claim_->refuse("Bank account " + claimedAccount_);
    claim_.reset();
    claimedAccount_.clear();
    return;
  }
  recomputeBalances();
  CommitRequest req;
  req.module = m_;
  req.marking = tagging() ? CheckMarking::Tagged : CheckMarking::ClearedDate;
  auto tagged = [](WorkList& list) {
    rt::ui::MultiTagClass* tag = list.tag();
    return tag ? tag->TaggedIds() : std::vector<uint32_t>{};
  };
  if (tagging()) req.taggedChecks = tagged(*checks_);
  req.taggedDeposits = tagged(*deposits_);
  const CommitResult result = commitReconciliation(req);
  switch (result.outcome) {
    case CommitOutcome::AccountMissing:
      invalid("Bank Account is Not On File.", "Invalid Account");
      m_.AccountToRec.clear();
      win().display(kAccount);
      win().select(kAccount);
      return;
    case CommitOutcome::Unbalanced:
      // The difference shown is worked out again from the rows, as the commit did.
      if (tagging())
        sumTags(true);
      else
        sumClearedDates();
      sumTags(false);
      win().display();
      invalid("Reconciled and Ending Balances Do Not Match!", "Invalid");
      win().select(kEnding);
      return;
    case CommitOutcome::WorkChanged:
      invalid(
          "The items of this reconciliation were changed or removed by another window since this "
          "one loaded them. Nothing was committed: choose Cancel and start again.",
          "Invalid");
      return;
    case CommitOutcome::Failed:
      return;  // reported (a failed write, amounts too large): nothing landed, the work files stay
    case CommitOutcome::Committed:
      break;
  }
  // The report is the committed reconciliation's only copy on paper: when its pages could not be
  // shown, printed or written as PDF (said so already), the question comes again, so the same
  // report can be previewed, printed or written once more before the window closes.
  bool offer = true;
  while (offer &&
         rt::message("Would You Like To Preview the Reconciliation Report?|| Choose Yes to Preview "
                     "or Cancel to Exit",
                     "Preview Report", rt::Icon::Question, rt::Button::Yes | rt::Button::Cancel,
                     rt::Button::Yes) == rt::Button::Yes) {
    offer = false;
    // The PDF copy's name is reserved before the report runs, for "Create PDF on Exit".
    if (std::optional<cmn::OutputPlan> plan =
            cmn::OutputPlan::forChoice(cmn::OutputChoice::Preview, kReconReportPdfStem)) {
      ReconReportChoices choices = ReconReportChoices::fromModule(m_);
      choices.committed = result.report;
      const cmn::ReportResult report = runReconciliationReport(choices, std::move(*plan));
      if (report.pdfFile()) m_.PDFFileName = report.pdfFile()->string();
      offer = report.outcome.outputFailed || report.outcome.previewUnreadable;
    }
  }
  done_ = true;
  PostClose();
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

// The tags go into the work rows' QUINDLE1:CLEAR, for the next call to restore.
void ReconciliationWindow::saveTags() {
  ReconProgress progress("Saving Reconciliation - Please Be Patient...");
  auto& w = glo::CHECKREC1;
  rt::Transaction writes;
  std::vector<int64_t> rows;
  forEachWorkRow(loadedAccount_, [&] {
    if (w.CLEAR != 0) rows.push_back(w.Access.Position());
  });
  for (int64_t p : rows) {
    progress.step();
    if (w.Access.FetchPosition(p) != 0) continue;
    w.CLEAR = 0;
    w.Access.UpdateFields({"CLEAR"});
  }
  for (WorkList* list : {checks_.get(), deposits_.get()}) {
    rt::ui::MultiTagClass* tag = list->tag();
    if (!tag || !tag->BeginProc()) continue;
    while (tag->NextProc()) {
      progress.step();
      w.CLEAR = 1;
      w.Access.UpdateFields({"CLEAR"});
    }
    tag->EndProc();
  }
  writes.commit();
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
