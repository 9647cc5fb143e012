// CriteriaForBankReconciliatonPurge: asks for the date (and optionally the account) of the
// reconciliation history to purge, confirms, and purges behind a small progress window.
#include "common/data_claim.h"
#include "common/module_variables.h"
#include "common/procedure_table.h"
#include "common/window/progress_window.h"
#include "common/window/window_procedure.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_procedures.h"
#include "quindle/payroll_restriction.h"
#include "quindle/purge/history_purge.h"
#include "quindle/purge/purge_disk_error.h"
#include "quindle/quindle_frame.h"
#include "quindle/window_controls.h"
#include "runtime/core/message_box.h"
#include "runtime/core/picture.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/update_form.h"

namespace quindle {

namespace {

using rt::ui::ControlType;
using rt::ui::Level;

// Control numbers of the window definition below; TakeAccepted switches on them, while the sheet,
// tab and prompts keep plain numbers in the control list.
enum Field {
  kDate = 4,
  kDateLookup = 5,
  kAccount = 8,
  kAccountLookup = 9,
  kOk = 11,
  kCancel = 12,
  kHelp = 13,
};
// The procedure number both lookup rules pass; CallProcedure opens the bank reconciliations browse
// for it.
constexpr int kSelectReconciliation = 1;

// The purge module's variables: the date and account the window was last left with, kept while
// the library stays loaded, shared by all threads.
struct PurgeModule {
  // 0 means no date, and takeOk refuses to purge while it stays 0.
  rt::Date dateTo = 0;
  // The MOD:BANKACCOUNT setter cuts input to 15 characters to keep this size, and bankAccount()
  // clips trailing blanks when reading.
  std::string bankAccount;  // STRING(15)
};
// A function-local static, so every PurgeWindow reads and writes the same values through read and
// update; that is why a reopened window shows the last date and account.
cmn::ModuleVariables<PurgeModule>& purgeModule() {
  static cmn::ModuleVariables<PurgeModule> module;
  return module;
}

// Built once on first use; the entries bind to MOD:DATETO and MOD:BANKACCOUNT, which bindings()
// maps to the module variables, with pictures @d2 for the date and @s15 for the account.
const rt::ui::WindowDef& purgeWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Purge Old Reconciliation Data";
    d.help = "PurgeCRData.htm";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 272;
    d.h = 132;
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 264, 104}),
        control({2, ControlType::Tab, "Tab1", "", 1}),
        control({3, ControlType::Prompt, "Purge all reconciliations done on or before this date:",
                 "", 2, "", "", 10, 24, 190, 10}),
        control({kDate, ControlType::Entry, "", "MOD:DATETO", 2, "@d2", "", 202, 24, 46, 10}),
        control({kDateLookup, ControlType::Button, "...", "", 2, "", "", 250, 23, 12, 12}),
        control({6, ControlType::Prompt, "Optional Selection Criteria:", "", 2, "", "", 10, 46, 120,
                 10}),
        control(
            {7, ControlType::Prompt, "Bank's G/L Account Number:", "", 2, "", "", 20, 62, 100, 10}),
        control(
            {kAccount, ControlType::Entry, "", "MOD:BANKACCOUNT", 2, "@s15", "", 124, 62, 64, 10}),
        control({kAccountLookup, ControlType::Button, "...", "", 2, "", "", 190, 61, 12, 12}),
        control({10, ControlType::String, "(Leave account number blank to purge for ALL accounts.)",
                 "", 2, "", "", 20, 80, 230, 10}),
        control({kOk, ControlType::Button, "&OK", "", 0, "", "", 128, 114, 42, 14}),
        control({kCancel, ControlType::Button, "&Cancel", "", 0, "", "", 174, 114, 42, 14}),
        control({kHelp, ControlType::Button, "&Help", "", 0, "", "See this window help", 220, 114,
                 42, 14}),
    };
    return d;
  }();
  return def;
}

// The purge moves the bar one step per record, from 1 to 100 and round again.
cmn::ProgressWindow::Layout progressLayout() {
  return {.title = "Purging - Please Be Patient...",
          .w = 160,
          .h = 30,
          .barUse = "?PURGE:PROGRESS",
          .barX = 10,
          .barY = 10,
          .barW = 140,
          .barH = 10,
          .barHigh = 100};
}

// Gives the procedure its name and kind, its first field and help button, and lists the two
// history files the purge works on.
cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "CriteriaForBankReconciliatonPurge";
  s.kind = cmn::kCriteriaKind;
  s.firstField = 2;
  s.tabExclusions = {kCancel, kHelp, kOk};
  s.highlighter = false;
  s.openWindowQueue = false;
  s.helpButton = kHelp;
  s.helpFile = kHelpFile;
  s.files = {&glo::CHECKREC2, &glo::CHECKRECBEGBAL};
  return s;
}

// Both lookups read CHECKRECBEGBAL through the reconciliations browse: the date rule by the
// date-then-account key filling RECONDATE, the account rule by the account-then-date key filling
// BANKACCOUNT.
const rt::ui::FormLookup kDateLookupRule{
    kDate,       kDateLookup,          &glo::CHECKRECBEGBAL.Access, "AKRECONDATEBANKACCT",
    "RECONDATE", kSelectReconciliation};
const rt::ui::FormLookup kAccountLookupRule{
    kAccount,      kAccountLookup,       &glo::CHECKRECBEGBAL.Access, "PKBANKACCTRECONDATE",
    "BANKACCOUNT", kSelectReconciliation};

class PurgeWindow : public cmn::WindowProcedure {
 public:
  PurgeWindow() : WindowProcedure(quindleFrame(), procedureSettings()) {}

  // Dispatches on the accepted control. A date of 0 skips the date lookup entirely, while the
  // account entry is looked up whether blank or not; controls not named here go to the base
  // procedure.
  Level TakeAccepted() override {
    const int f = win().accepted();
    switch (f) {
      case kDate:
        if (dateTo() == 0) return Level::Benign;  // no date: nothing to look up
        return rt::ui::acceptLookup(*this, kDateLookupRule);
      case kAccount:
        return rt::ui::acceptLookup(*this, kAccountLookupRule);
      case kDateLookup:
        rt::ui::pressLookupButton(*this, kDateLookupRule);
        return Level::Benign;
      case kAccountLookup:
        rt::ui::pressLookupButton(*this, kAccountLookupRule);
        return Level::Benign;
      case kOk:
        takeOk();
        return Level::Benign;
      case kCancel:
        PostClose();
        return Level::Benign;
      default:
        return WindowProcedure::TakeAccepted();
    }
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return purgeWindow(); }
  // The getters read and the setters write the module variables under read and update, so the
  // window holds no copy of its own and a reopened window shows the last values.
  rt::ui::Bindings bindings() override {
    return {
        {"MOD:DATETO",
         {[] { return rt::Value(static_cast<int64_t>(dateTo())); },
          [](const rt::Value& v) {
            purgeModule().update(
                [&](PurgeModule& m) { m.dateTo = static_cast<rt::Date>(v.toInt()); });
          }}},
        {"MOD:BANKACCOUNT",
         {[] {
            return rt::Value(
                purgeModule().read([](const PurgeModule& m) { return m.bankAccount; }));
          },
          [](const rt::Value& v) {
            purgeModule().update(
                [&](PurgeModule& m) { m.bankAccount = v.toString().substr(0, 15); });
          }}},
    };
  }
  // Only kSelectReconciliation is handled; any other number does nothing.
  void CallProcedure(int number) override {
    if (number == kSelectReconciliation) BrowseBankReconciliations();
  }

 private:
  static rt::Date dateTo() {
    return purgeModule().read([](const PurgeModule& m) { return m.dateTo; });
  }
  static std::string bankAccount() {
    return purgeModule().read([](const PurgeModule& m) { return rt::clip(m.bankAccount); });
  }

  // Update() first copies the entries into the module variables, so the checks see what was typed.
  // The steps run in order: date required, payroll check on a named account, confirmation, data
  // claim, purge. Each early return leaves the window open with nothing deleted.
  void takeOk() {
    rt::ui::Window& w = win();
    Update();
    if (dateTo() == 0) {
      rt::message("You Must Enter A Date", "Warning", rt::Icon::Exclamation);
      w.select(kDate);
      return;
    }
    const std::string account = bankAccount();
    // A user barred from payroll may not purge the history of an account that includes it.
    if (!account.empty() && !mayUseAccount(account)) {
      rt::message(kPayrollRefusal, "Invalid Account", rt::Icon::Exclamation);
      // Blanking the account leaves the user to pick another account or purge all accounts, where
      // barred accounts are spared and named instead of refused.
      purgeModule().update([](PurgeModule& m) { m.bankAccount.clear(); });
      w.display(kAccount);
      w.select(kAccount);
      return;
    }
    // @d1 gives the short form for the question, such as 02/29/24, while the entry's @d2 shows
    // 03/31/2024.
    const std::string date = rt::format(rt::Value(static_cast<int64_t>(dateTo())), "@d1");
    const std::string question =
        account.empty() ? "All Reconciliations Done On or Before " + date + " Will Be Purged"
                        : "Reconciliations Done On or Before " + date +
                              " Will Be Purged For Account " + rt::shownValue(account);
    // Cancel is the default button, and any answer other than OK returns with nothing changed.
    if (rt::message(question, "Recon Purge", rt::Icon::Exclamation,
                    rt::Button::Ok + rt::Button::Cancel, rt::Button::Cancel) != rt::Button::Ok)
      return;
    // One purge of the history at a time on a data folder, whichever process runs it.
    cmn::DataClaim claim(kHistoryPurgeClaim);
    // The claim lasts until takeOk returns, covering the whole purge; when another process holds
    // it, refuse names the holder and the window stays open.
    if (!claim.held()) return claim.refuse("The reconciliation history purge");
    PurgeResult result;
    try {
      result = runPurge(account);
    } catch (const rt::CommitFailed& e) {
      // The outcome and the box follow what the file, read back, holds; the window closes unless
      // nothing was saved.
      setOutcome(purgeCommitOutcome(e));
      if (tellPurgeCommitFailed(e, "Recon Purge")) PostClose();
      return;
    } catch (const rt::SqlError& e) {
      // The purge could not begin (another job holds the data past the wait): nothing was read.
      glo::CHECKREC2.Access.driverFailed(e, false);
      result.committed = false;
    }
    // Reached both after a failed delete, whose error was already shown, and after a purge that
    // could not begin.
    if (!result.committed) {
      setOutcome(cmn::WorkOutcome::failed(
          "the purge was stopped: no reconciliation records were deleted", true));
      rt::message(
          "The purge was stopped by the error shown before: no reconciliation records were "
          "deleted.",
          "Recon Purge", rt::Icon::Exclamation);
      return;
    }
    setOutcome(cmn::WorkOutcome::done());
    // Spared accounts are appended to the completion message; after success the window always
    // closes.
    rt::message("Purge Complete" + sparedNote(result.spared), "Reconciliation Records Deleted",
                rt::Icon::Exclamation);
    PostClose();
  }

  // The accounts a purge left alone are named, so nobody takes their history for purged.
  static std::string sparedNote(const std::vector<std::string>& spared) {
    // For {"1010"} the note ends "...of account 1010."; for two accounts it reads "accounts 1000,
    // 1010.". An empty list adds nothing.
    if (spared.empty()) return "";
    std::string accounts;
    for (const std::string& a : spared) accounts += (accounts.empty() ? "" : ", ") + a;
    return "||Not purged, as security prevents you from reconciling Payroll: the reconciliations "
           "of account" +
           std::string(spared.size() > 1 ? "s " : " ") + accounts + ".";
  }

  // The progress window lives only for the purge call, and each history row read steps its bar.
  PurgeResult runPurge(const std::string& account) {
    cmn::ProgressWindow progress(progressLayout());
    PurgeRequest request;
    request.dateTo = dateTo();
    request.account = account;
    return purgeReconciliationHistory(request, [&] { progress.step(); });
  }
};

}  // namespace

// Runs the window, stores what Run returns in GLOBALRESPONSE and returns the outcome takeOk set,
// if any.
cmn::WorkOutcome CriteriaForBankReconciliatonPurge() {
  PurgeWindow procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

// Registers the procedure in QUINDLE's table under the bank area, with the window's title.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORBANKRECONCILIATONPURGE,
                     "CriteriaForBankReconciliatonPurge",
                     quindle::CriteriaForBankReconciliatonPurge, quindle::kBankArea, QEV_WINDOW,
                     "Purge Old Reconciliation Data");
