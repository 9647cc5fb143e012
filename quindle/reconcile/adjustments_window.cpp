/*
 * Runs the window that lists, adds, changes and deletes the adjustment rows of the account held in
 * the reconciliation module. AdjustmentSource limits the file to that account and stamps the
 * account on every write, while the list, the edit-in-place manager and one editor per column
 * drive the editing. Every fetch and refresh totals the increases and decreases again, into both
 * the window's module copy m_ and the shared module. On close, every row must pass
 * firstAdjustmentError; when there are rows, the balances are recomputed and written back to the
 * shared module. UpdateChkAdjFile claims the account first when the module is not running and an
 * account is set, then runs the window.
 */
#include "quindle/reconcile/adjustments_window.h"

#include <memory>

#include "common/data_claim.h"
#include "common/procedure_table.h"
#include "common/window/date_picker.h"
#include "common/window/window_controls.h"
#include "common/window/window_procedure.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_procedures.h"
#include "quindle/quindle_frame.h"
#include "quindle/reconcile/adjustment_rules.h"
#include "quindle/reconcile/bank_account_row.h"
#include "quindle/reconcile/recon_claim.h"
#include "quindle/reconcile/recon_module.h"
#include "quindle/reconcile/recon_rules.h"
#include "quindle/reconcile/work_rows.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_view_source.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/eip.h"
#include "runtime/ui/events.h"
#include "runtime/ui/list_queue.h"

namespace quindle {

using rt::ui::ControlType;
using rt::ui::Level;

namespace {

// Control numbers, counted up from 1; the window definition, the procedure settings and the list's
// button slots all refer to them.
enum Feq : int {
  kSheet = 1,
  kTab,
  kList,
  kTotalsPrompt,
  kIncrease,
  kDecrease,
  kInsert,
  kChange,
  kDelete,
  kClose,
  kHelp,
  kPostMonthCombo,
  kDateLookup,
  kOffsetLookup,
};

// Seven columns, in the same order as the queue's field names in the constructor and the editors
// array in InitAfterOpen; all three are matched by index, so they must change together.
constexpr const char* kFormat =
    "48R(2)|M~Date~C(0)@d1@"
    "150L(2)|M~Description~@s40@"
    "44R(2)|M~Chk No~C(0)@P#########PB@"
    "64R(2)|M~Debit Cash~C(0)@n-17.2@"
    "64R(2)|M~Credit Cash~C(0)@n-17.2@"
    "60L(2)|M~Offset Account~@s15@"
    "16R(2)|M~PM~C(0)@N2@";

const rt::ui::WindowDef& adjustmentsWindowDef() {
  // Built once, on the first call, and shared by every later window.
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Other Transactions To Be Added";
    d.help = "Perform Reconciliation";
    d.icon = "TOLVEN9Q.ICO";
    d.w = 500;
    d.h = 220;
    rt::ui::addControl(d, kSheet, ControlType::Sheet, "", "", 4, 4, 492, 190);
    rt::ui::addControl(d, kTab, ControlType::Tab, "", "Tab 1", 0, 0, 0, 0).parent = kSheet;
    auto& list = rt::ui::addControl(d, kList, ControlType::List, "", "", 8, 20, 484, 130);
    list.format = kFormat;
    list.parent = kTab;
    rt::ui::addControl(d, kTotalsPrompt, ControlType::Prompt, "", "Total Adjustments:", 200, 156,
                       70, 10)
        .parent = kTab;
    auto& inc = rt::ui::addControl(d, kIncrease, ControlType::String, "?MOD:IncreaseAdj", "", 280,
                                   156, 64, 10);
    inc.picture = "@n-14.2";
    inc.parent = kTab;
    auto& dec = rt::ui::addControl(d, kDecrease, ControlType::String, "?MOD:DecreaseAdj", "", 350,
                                   156, 64, 10);
    dec.picture = "@n-14.2";
    dec.parent = kTab;
    for (auto [feq, text, x] :
         {std::tuple{kInsert, "&Insert", 8}, {kChange, "Ch&ange", 52}, {kDelete, "&Delete", 96}})
      rt::ui::addControl(d, feq, ControlType::Button, "", text, x, 174, 40, 14).parent = kTab;
    rt::ui::addControl(d, kClose, ControlType::Button, "", "Cl&ose", 400, 200, 44, 14);
    rt::ui::addControl(d, kHelp, ControlType::Button, "", "&Help", 450, 200, 44, 14);
    // A hidden drop list offering months 1 to 18, the same range the close check accepts.
    auto& combo =
        rt::ui::addControl(d, kPostMonthCombo, ControlType::DropList, "?PMCOMBO", "", 0, 0, 30, 10);
    combo.flags.hide = true;
    for (int m = 1; m <= 18; ++m) combo.items.push_back(std::to_string(m));
    return d;
  }();
  return def;
}

cmn::ProcedureSettings adjustmentSettings() {
  cmn::ProcedureSettings s;
  s.name = "UpdateChkAdjFile";
  s.kind = cmn::kListKind;
  s.firstField = kList;
  s.tabExclusions = {kInsert, kChange, kDelete, kClose, kHelp};
  s.helpButton = kHelp;
  s.openWindowQueue = false;
  s.files = {&glo::CHECKRECADJ, &glo::GL02};
  return s;
}

// The adjustments' source: the rows of the account being reconciled, the ones its totals and the
// commit read (work_rows.h), and every write carries it.
class AdjustmentSource : public rt::ui::ViewBrowseSource {
 public:
  // LOC:Account yields the clipped account, so the filter from adjustmentListFilter shows only
  // this account's rows.
  explicit AdjustmentSource(const std::string& account)
      : ViewBrowseSource(glo::CHECKRECADJ.Access, &glo::CHECKRECADJ.Relate), account_(account) {
    view().bind("LOC:Account", [this] { return rt::Value(rt::clip(account_)); });
    view().setFilter(adjustmentListFilter("LOC:Account"));
  }
  // The list has no account column, so the unclipped account is appended to every write; without
  // it, inserted rows would not belong to the reconciled account.
  int write(const std::string& position,
            const std::vector<std::pair<std::string, rt::Value>>& fields) override {
    std::vector<std::pair<std::string, rt::Value>> all = fields;
    all.emplace_back("CHKADJ:ACCOUNT", rt::Value(account_));
    return ViewBrowseSource::write(position, all);
  }

 private:
  std::string account_;
};

// The date of a row: a day is required; the date picker beside it starts from the row's date.
// An empty date is refused without a message: the editor keeps the focus, and the row is not
// completed until it has a date.
class DateEditor : public rt::ui::EditColumnClass {
 public:
  DateEditor() { Init("d1"); }
  // A date that reads as zero counts as empty; Refuse with no message keeps the focus in the
  // editor.
  std::optional<rt::Value> Accept(const std::string& typed) const override {
    auto v = EditColumnClass::Accept(typed);
    if (v && v->toInt() == 0) return Refuse({});
    return v;
  }
  bool HasLookup() const override { return true; }
  std::optional<rt::Value> Lookup(const rt::Value& current) override {
    // The calendar returns zero when no day is chosen, and that yields no value.
    const rt::Date chosen = WQ::CalendarQuindle(static_cast<rt::Date>(current.toInt()));
    if (chosen == 0) return std::nullopt;
    return rt::Value(chosen);
  }
};

// An increase or decrease.
class AmountEditor : public rt::ui::EditColumnClass {
 public:
  AmountEditor() { Init("n-17.2"); }
};

// The offset account: a ledger account, looked up in the account list when it is not on file, or
// chosen there through the lookup button (Alt+Down); the bank account itself is allowed with a
// warning.
class OffsetEditor : public rt::ui::EditColumnClass {
 public:
  explicit OffsetEditor(const rt::ui::WindowManager& wm) : wm_(wm) { Init("s15"); }
  std::optional<rt::Value> Accept(const std::string& typed) const override {
    // A blank entry is refused with a message before the normal read runs.
    if (rt::clip(typed).empty()) return Refuse("The adjustment needs an offset account.");
    // Read as every editor reads: an account longer than the field is refused, never cut.
    const std::optional<rt::Value> read = EditColumnClass::Accept(typed);
    if (!read) return std::nullopt;
    std::string account = rt::clip(read->toString());
    auto& coa = glo::GL02;
    coa.clear();
    coa.ACCOUNTNUMBER = account;
    // An account missing from the chart opens the account list at what was typed; leaving the list
    // without a choice refuses the entry.
    if (!coa.Access.TryFetch("BYACCOUNTNUMBER").found()) {
      std::optional<std::string> chosen = chooseAccount();
      if (!chosen) return std::nullopt;
      account = *chosen;
    }
    // Compared case-insensitively with the account being reconciled; this only warns, and the
    // account is still accepted.
    if (rt::sameTextNoCase(account, reconModule().snapshot().AccountToRec))
      rt::message(
          "This Offset Account Is The Bank Account You Are Reconciling. The Debit and Credit "
          "Entries Will Be Made To "
          "The Same Account!",
          "Warning", rt::Icon::Exclamation, rt::Button::Ok);
    return rt::Value(account);
  }
  bool HasLookup() const override { return true; }
  std::optional<rt::Value> Lookup(const rt::Value& current) override {
    // Loading the current value into GL02 makes the account list start at it.
    glo::GL02.clear();
    glo::GL02.ACCOUNTNUMBER = rt::clip(current.toString());
    std::optional<std::string> chosen = chooseAccount();
    if (!chosen) return std::nullopt;
    return rt::Value(*chosen);
  }

 private:
  // The general-ledger account list, starting at COA:ACCOUNTNUMBER: the account chosen, or none
  // when it was left without a choice (or the window only views its rows).
  std::optional<std::string> chooseAccount() const {
    // In view-only mode the list is never opened, so no account is chosen.
    if (wm_.REQUEST == rt::ui::request::ViewRecord) return std::nullopt;
    // The list runs as a selection; only a completed response counts, and the account is read from
    // the GL02 record the list leaves loaded.
    glo::GLOBALREQUEST = rt::ui::request::SelectRecord;
    SelectGL02inCheckRec();
    if (glo::GLOBALRESPONSE != rt::ui::response::RequestCompleted) return std::nullopt;
    return glo::GL02.ACCOUNTNUMBER.clipped();
  }

  const rt::ui::WindowManager& wm_;
};

class AdjustmentsWindow : public cmn::WindowProcedure {
 public:
  // m_ is a snapshot of the shared module taken here, and source_ is built from its AccountToRec,
  // so m_ must stay declared before source_.
  AdjustmentsWindow()
      : WindowProcedure(quindleFrame(), adjustmentSettings()),
        queue_(rt::ui::parseListFormat(kFormat),
               {"CHKADJ:DATE", "CHKADJ:DESCRIPTION", "CHKADJ:CHECKNO", "CHKADJ:DEBITAMT",
                "CHKADJ:CREDITAMT", "CHKADJ:OFFSETACCT", "CHKADJ:POSTMONTH"},
               {"CHKADJ:SYSID"}),
        m_(reconModule().snapshot()),
        source_(m_.AccountToRec),
        list_(*this),
        offset_(*this) {}

  Level TakeAccepted() override {
    Level level = WindowProcedure::TakeAccepted();
    // The Close button posts a close event rather than closing directly, so TakeCloseEvent's row
    // checks run.
    if (win().accepted() == kClose) win().post(rt::ui::event::CloseWindow);
    return level;
  }

  // Every row must pass the close checks before the window closes.
  Level TakeCloseEvent() override {
    // Rows are read from the file for the account, not from the list's queue.
    std::vector<AdjustmentRow> rows = readRows();
    const std::string error = firstAdjustmentError(rows);
    if (!error.empty()) {
      rt::message(error, "Invalid", rt::Icon::Exclamation, rt::Button::Ok);
      // The base close is not reached, so the window stays open after the message.
      return Level::Notify;
    }
    // With no rows, the shared balances are left as they were.
    if (!rows.empty()) {
      // A fresh snapshot supplies the cleared and ending balances as they stand now; the
      // adjustment totals come from m_, which totals() keeps in step with the file.
      const ReconModule now = reconModule().snapshot();
      BalanceInputs in;
      in.beginningBalance = readBankAccount(m_.AccountToRec).beginningBalance;
      in.clearedCheckBal = now.ClearedCheckBal;
      in.clearedTransBal = now.ClearedTransBal;
      in.increaseAdj = m_.IncreaseAdj;
      in.decreaseAdj = m_.DecreaseAdj;
      in.endingBal = now.EndingBal;
      const ReconBalances b = computeBalances(in);
      m_.ClearedAmt = b.clearedAmt;
      m_.ClearedBal = b.clearedBal;
      m_.Difference = b.difference;
      m_.TotalAdjust = b.totalAdjust;
      // Only the four computed fields are written back to the shared module.
      reconModule().update([&](ReconModule& v) {
        v.ClearedAmt = m_.ClearedAmt;
        v.ClearedBal = m_.ClearedBal;
        v.Difference = m_.Difference;
        v.TotalAdjust = m_.TotalAdjust;
      });
    }
    return WindowProcedure::TakeCloseEvent();
  }

  Level Kill() override {
    // An edit in progress is cancelled before the list is killed.
    if (eip_.editing()) eip_.Cancel();
    list_.Kill();
    return WindowProcedure::Kill();
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return adjustmentsWindowDef(); }
  rt::ui::Bindings bindings() override {
    // The total fields show m_'s sums, which totals() refreshes before it redisplays them.
    return {{"MOD:IncreaseAdj", cmn::bindAmount(m_.IncreaseAdj)},
            {"MOD:DecreaseAdj", cmn::bindAmount(m_.DecreaseAdj)}};
  }

  void InitAfterOpen() override {
    list_.Init(kList, *this, queue_, source_);
    // The list is sorted by SYSID, which the helper sets from a counter on each insert.
    list_.AddSortOrder(nullptr, "CHKADJ:BYSYSID");
    for (std::size_t c = 0; c < queue_.columnCount(); ++c)
      list_.AddField(queue_.columnName(c), queue_.fieldNumber(queue_.columnName(c)));
    // SYSID is added beyond the seven shown columns; it is the queue's key field.
    list_.AddField("CHKADJ:SYSID", queue_.fieldNumber("CHKADJ:SYSID"));
    list_.SetItems(12);
    list_.INSERTCONTROL = kInsert;
    list_.CHANGECONTROL = kChange;
    list_.DELETECONTROL = kDelete;
    list_.EIP = &eip_;
    eip_.TABACTION = 9;
    eip_.ENTERACTION = 1;
    eip_.FOCUSLOSSACTION = 1;
    eip_.ARROWACTION = 24;
    eip_.DELETEACTION = 1;
    description_.Init("s40");
    checkNo_.Init("n9");
    std::vector<std::string> months;
    for (int m = 1; m <= 18; ++m) months.push_back(std::to_string(m));
    postMonth_.Init("n2");  // a month typed with a leading zero is the month
    postMonth_.SetChoices(months);
    rt::ui::EditColumnClass* editors[] = {&date_,   &description_, &checkNo_,  &debit_,
                                          &credit_, &offset_,      &postMonth_};
    // Exactly seven editors, one per column, each matched to its queue field by column index.
    for (std::size_t c = 0; c < 7; ++c)
      eip_.AddEditControl(editors[c], queue_.fieldNumber(queue_.columnName(c)));
    list_.SetSort(1);
  }

  void InitAfterRefresh() override { totals(); }

 private:
  // The list engine; every refresh totals the file again.
  class List : public rt::ui::BrowseClass {
   public:
    explicit List(AdjustmentsWindow& owner) : owner_(owner) {}
    // Re-totalling after every fetch keeps the totals in step with inserts, changes and deletes.
    void Fetch() override {
      BrowseClass::Fetch();
      owner_.totals();
    }

   private:
    AdjustmentsWindow& owner_;
  };

  // The account's rows, in row number order.
  std::vector<AdjustmentRow> readRows() const {
    std::vector<AdjustmentRow> rows;
    for (const WorkAdjustment& a : readAdjustments(m_.AccountToRec))
      rows.push_back({a.debit, a.credit, a.postMonth, a.offset});
    return rows;
  }

  // Sums the account's adjustments from the file into m_ and the shared module, and redisplays the
  // two fields only once a window exists; the sums are stored either way.
  void totals() {
    const AdjustmentSums t = accountAdjustments(m_.AccountToRec);
    m_.IncreaseAdj = t.increase;
    m_.DecreaseAdj = t.decrease;
    reconModule().update([&](ReconModule& v) {
      v.IncreaseAdj = t.increase;
      v.DecreaseAdj = t.decrease;
    });
    if (hasWindow()) {
      win().display(kIncrease);
      win().display(kDecrease);
    }
  }

  rt::ui::ListQueue queue_;
  ReconModule m_;
  AdjustmentSource source_;
  List list_;
  rt::ui::EipManager eip_;
  DateEditor date_;
  rt::ui::EditColumnClass description_, checkNo_;
  AmountEditor debit_, credit_;
  OffsetEditor offset_;
  rt::ui::EditComboClass postMonth_;
};

}  // namespace

cmn::WorkOutcome UpdateChkAdjFile() {
  // Called from a work window of this program, the account is that window's and claimed by it;
  // called on its own, the window claims the account whose adjustments it keeps.
  std::unique_ptr<cmn::DataClaim> claim;
  // The account is taken clipped from the shared module; when it is empty, no claim is attempted.
  const std::string account = rt::clip(reconModule().snapshot().AccountToRec);
  if (!reconModule().running() && !account.empty()) {
    // The claim is held until this function returns, which spans the window's whole run.
    claim = claimAccount(account);
    if (!claim) {  // told who holds it
      // On a failed claim, the response is set to cancelled and the window is never opened.
      glo::GLOBALRESPONSE = rt::ui::response::RequestCancelled;
      return cmn::WorkOutcome::failed("another window reconciles the account " + account, true);
    }
  }
  AdjustmentsWindow window;
  // The window's run result becomes the global response the caller reads.
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace quindle

// Registers UpdateChkAdjFile in the bank area as a window procedure, with its title and
// description.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, UPDATECHKADJFILE, "UpdateChkAdjFile",
                     quindle::UpdateChkAdjFile, quindle::kBankArea, QEV_WINDOW,
                     "Other Transactions To Be Added",
                     "Adjustments in Account Reconciliation or Account Reconciliation Using "
                     "Cleared Dates, for the reconciliation in progress there");
