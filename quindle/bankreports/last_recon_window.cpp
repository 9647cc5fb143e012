// CriteriaForLastReconciliationReport: the account and reconciliation date of a committed
// reconciliation, each looked up among the stored reconciliations; OK names the PDF copy, runs
// the report once and closes the window.
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/window/window_controls.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_window_support.h"
#include "quindle/bankreports/bank_report_window.h"
#include "quindle/bankreports/last_recon_report.h"
#include "quindle/payroll_restriction.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/clock.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/window_manager.h"

namespace quindle {

// Called by lookup as a record chooser. Its result is read from glo::GLOBALRESPONSE and from the
// CHECKRECBEGBAL buffer.
cmn::WorkOutcome BrowseBankReconciliations();

namespace {

using rt::ui::ControlType;
using rt::ui::Level;

using namespace accountdate;

// These ids continue upward from kFirstOwnControl, so they cannot clash with the ids below it.
enum : int { kOk = kFirstOwnControl, kCancel, kHelp };

rt::ui::WindowDef lastReconWindowDef() {
  rt::ui::WindowDef d =
      bankui::criteriaWindowDef("Criteria For Previous Reconciliation Report", 249, 85,
                                "LastRecRpt.htm", {kSheet, kTab, 241, 56});
  cmn::TabControls add(d, kTab);
  add(kAccountPrompt, ControlType::Prompt, "", "Bank Account:", 12, 22, 80, 10);
  // The "?MOD:" names must match the keys returned by bindings().
  add(kAccount, ControlType::Entry, "?MOD:ACCOUNTTOPRINT", "", 95, 22, 70, 10, "@s15");
  add(kAccountLookup, ControlType::Button, "?LookupAccount", "...", 167, 22, 12, 10);
  add(kDatePrompt, ControlType::Prompt, "", "Period Ending Date:", 12, 38, 80, 10);
  add(kDate, ControlType::Entry, "?MOD:PERIODENDTOPRINT", "", 95, 38, 55, 10, "@d2");
  add(kDateLookup, ControlType::Button, "?LookupDate", "...", 152, 38, 12, 10);
  addOkCancelHelp(add, kOk, 80, 56, 66);
  return d;
}

class LastReconWindow : public BankReportWindow<LastReconModule> {
 public:
  LastReconWindow()
      : BankReportWindow(bankReportSettings("CriteriaForLastReconciliationReport", kAccount,
                                            {kOk, kCancel, kHelp}, kHelp,
                                            {&glo::CHECKRECBANK, &glo::CHECKRECBEGBAL}),
                         lastReconWindowDef(), kCancel) {}

  // The base handling runs first, and its level is returned unless a check below refuses the entry
  // with Notify.
  Level TakeAccepted() override {
    Level level = WindowProcedure::TakeAccepted();
    auto& beg = glo::CHECKRECBEGBAL;
    switch (win().accepted()) {
      case kAccount:
        // A blank account is let through here; takeOk checks it again before running. If no stored
        // reconciliation is found and the lookup is cancelled, focus goes back to the account.
        if (!rt::clip(m_.ACCOUNTTOPRINT).empty()) {
          beg.BANKACCOUNT = m_.ACCOUNTTOPRINT;
          // Only BANKACCOUNT is set here, so the key's date part is whatever the buffer already
          // holds.
          if (!beg.Access.TryFetch("PKBANKACCTRECONDATE").found() && !lookup(true)) {
            win().select(kAccount);
            return Level::Notify;
          }
          // A date the user already entered is kept. Only a blank date is filled, from the fetched
          // or chosen record.
          if (m_.PERIODENDTOPRINT == 0) m_.PERIODENDTOPRINT = beg.RECONDATE;
        }
        win().display();
        break;
      case kAccountLookup:
        Update();
        // A chosen value is accepted in its entry as if typed: the entry's steps run on it next.
        if (lookup(true)) {
          if (m_.PERIODENDTOPRINT == 0) m_.PERIODENDTOPRINT = beg.RECONDATE;
          win().acceptChosen(kAccount, rt::Value(m_.ACCOUNTTOPRINT));
        }
        win().display();
        break;
      case kDate:
        if (refusedBlankPeriodEnd(m_.PERIODENDTOPRINT, kDate, rt::Icon::Exclamation))
          return Level::Notify;
        // This fetch keys on the date first, with the account left as the buffer holds it.
        beg.RECONDATE = m_.PERIODENDTOPRINT;
        if (!beg.Access.TryFetch("AKRECONDATEBANKACCT").found() && !lookup(false)) {
          win().select(kDate);
          return Level::Notify;
        }
        win().display();
        break;
      case kDateLookup:
        Update();
        // The chosen date goes through kDate's own checks, as if it had been typed.
        if (lookup(false)) win().acceptChosen(kDate, rt::Value(m_.PERIODENDTOPRINT));
        win().display();
        break;
      case kOk:
        // takeOk runs the report and closes the window, or returns with the window open when a
        // check refuses.
        takeOk();
        break;
      default:
        break;
    }
    return level;
  }

 protected:
  rt::ui::Bindings bindings() override {
    // Links the entry names used in lastReconWindowDef to the module fields.
    return {{"MOD:ACCOUNTTOPRINT", rt::ui::bindString(m_.ACCOUNTTOPRINT)},
            {"MOD:PERIODENDTOPRINT", bankui::bindDate(m_.PERIODENDTOPRINT)}};
  }

 private:
  // The stored reconciliations' list, positioned on the account and date entered; a choice
  // replaces the account (byAccount) or the date.
  bool lookup(bool byAccount) {
    // The buffer is loaded with the current entries so the browse opens positioned on them.
    auto& beg = glo::CHECKRECBEGBAL;
    beg.BANKACCOUNT = m_.ACCOUNTTOPRINT;
    beg.RECONDATE = m_.PERIODENDTOPRINT;
    glo::GLOBALREQUEST = rt::ui::request::SelectRecord;
    BrowseBankReconciliations();
    // Any response other than RequestCompleted counts as no choice, and the entries stay
    // unchanged.
    if (glo::GLOBALRESPONSE != rt::ui::response::RequestCompleted) return false;
    if (byAccount)
      m_.ACCOUNTTOPRINT = beg.BANKACCOUNT.clipped();
    else
      m_.PERIODENDTOPRINT = beg.RECONDATE;
    return true;
  }

  void takeOk() {
    Update();
    // The payroll restriction is checked only for a non-blank account.
    if (!rt::clip(m_.ACCOUNTTOPRINT).empty() &&
        refusedForPayroll(win(), kAccount, m_.ACCOUNTTOPRINT, rt::Icon::Exclamation))
      return;
    // A blank period end stops here, before any report runs.
    if (!periodEndGiven(m_.PERIODENDTOPRINT, kDate, rt::Icon::Exclamation)) return;
    previewAndClose(kLastReconPdfStem, runLastReconciliationReport);
  }
};

}  // namespace

// Opens the criteria window. Its OK button runs runLastReconciliationReport.
cmn::WorkOutcome CriteriaForLastReconciliationReport() {
  return runBankReportWindow<LastReconWindow>();
}

}  // namespace quindle

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORLASTRECONCILIATIONREPORT,
                     "CriteriaForLastReconciliationReport",
                     quindle::CriteriaForLastReconciliationReport, quindle::kBankArea, QEV_WINDOW,
                     "Criteria For Previous Reconciliation Report");
