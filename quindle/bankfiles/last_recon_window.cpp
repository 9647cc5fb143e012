// CriteriaForLastReconciliationReport: the account and reconciliation date of a committed
// reconciliation, each looked up among the stored reconciliations; OK names the PDF copy, runs
// the report once and closes the window.
#include "common/library_exports.h"
#include "common/pdf_naming.h"
#include "common/procedure_table.h"
#include "common/window_controls.h"
#include "common/window_procedure.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bankfiles/bank_window_support.h"
#include "quindle/bankfiles/last_recon_report.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/clock.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/window_manager.h"

namespace quindle {

// lookup sends this a select request, then reads the chosen reconciliation from the CHECKRECBEGBAL
// buffer.
void BrowseBankReconciliations();

namespace {

using rt::ui::ControlType;
using rt::ui::Level;

// Control ids run from 1 in this order. kTab is also the tab that the controls are added to.
enum : int { kSheet = 1, kTab, kAccountPrompt, kAccount, kAccountLookup, kDatePrompt, kDate, kDateLookup, kOk,
             kCancel, kHelp };

// The entries bind through the MOD: names in bindings() to the shared module's account and period
// end.
rt::ui::WindowDef lastReconWindowDef() {
  rt::ui::WindowDef d;
  d.title = "Criteria For Previous Reconciliation Report";
  d.icon = "TOLVEN9Q.ICO";
  d.help = "LastRecRpt.htm";
  d.w = 249;
  d.h = 85;
  cmn::TabControls add(d, kTab);
  add(kSheet, ControlType::Sheet, "", "", 4, 4, 241, 56, "", 0);
  add(kTab, ControlType::Tab, "", "Criteria", 0, 0, 0, 0, "", kSheet);
  add(kAccountPrompt, ControlType::Prompt, "", "Bank Account:", 12, 22, 80, 10);
  add(kAccount, ControlType::Entry, "?MOD:ACCOUNTTOPRINT", "", 95, 22, 70, 10, "@s15");
  add(kAccountLookup, ControlType::Button, "?LookupAccount", "...", 167, 22, 12, 10);
  add(kDatePrompt, ControlType::Prompt, "", "Period Ending Date:", 12, 38, 80, 10);
  add(kDate, ControlType::Entry, "?MOD:PERIODENDTOPRINT", "", 95, 38, 55, 10, "@d2");
  add(kDateLookup, ControlType::Button, "?LookupDate", "...", 152, 38, 12, 10);
  add(kOk, ControlType::Button, "", "&OK", 80, 66, 50, 14, "", 0);
  add(kCancel, ControlType::Button, "", "&Cancel", 136, 66, 50, 14, "", 0);
  add(kHelp, ControlType::Button, "", "&Help", 192, 66, 50, 14, "", 0);
  return d;
}

cmn::ProcedureSettings lastReconSettings() {
  cmn::ProcedureSettings s;
  s.name = "CriteriaForLastReconciliationReport";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kAccount;
  s.tabExclusions = {kOk, kCancel, kHelp};
  s.helpButton = kHelp;
  // These are the files the window keeps open for its account and date checks and its lookups.
  s.files = {&glo::CHECKRECBANK, &glo::CHECKRECBEGBAL};
  return s;
}

class LastReconWindow : public cmn::WindowProcedure {
 public:
  LastReconWindow()
      : cmn::WindowProcedure(quindleFrame(), lastReconSettings()), def_(lastReconWindowDef()), m_(lastReconModule()) {}

  // The base handling runs first. Its level is returned unless a check below fails and returns
  // Notify to hold focus on the entry.
  Level TakeAccepted() override {
    Level level = WindowProcedure::TakeAccepted();
    auto& beg = glo::CHECKRECBEGBAL;
    switch (win().accepted()) {
      case kAccount:
        // A blank account is not checked. Otherwise, a failed fetch by the primary key opens the
        // list, and declining the list keeps focus here. A found or chosen record fills an empty
        // period date from its reconciliation date.
        if (!rt::clip(m_.ACCOUNTTOPRINT).empty()) {
          beg.BANKACCOUNT = m_.ACCOUNTTOPRINT;
          if (beg.Access.TryFetch("PKBANKACCTRECONDATE") != 0 && !lookup(true)) {
            win().select(kAccount);
            return Level::Notify;
          }
          if (m_.PERIODENDTOPRINT == 0) m_.PERIODENDTOPRINT = beg.RECONDATE;
        }
        win().display();
        break;
      case kAccountLookup:
        // Update first copies the typed values into the module, so the list opens on them.
        Update();
        // A chosen value is accepted in its entry as if typed: the entry's steps run on it next.
        if (lookup(true)) {
          if (m_.PERIODENDTOPRINT == 0) m_.PERIODENDTOPRINT = beg.RECONDATE;
          win().acceptChosen(kAccount, rt::Value(m_.ACCOUNTTOPRINT));
        }
        win().display();
        break;
      case kDate:
        // A zero date is refused and replaced by today, so the entry is never left empty.
        if (m_.PERIODENDTOPRINT == 0) {
          rt::message("Period Ending Date Is Required.", "Invalid", rt::Icon::Exclamation);
          m_.PERIODENDTOPRINT = rt::today();
          win().display(kDate);
          win().select(kDate);
          return Level::Notify;
        }
        beg.RECONDATE = m_.PERIODENDTOPRINT;
        // The date is checked through the date-first key. A failed fetch opens the list, and
        // declining the list keeps focus on the date.
        if (beg.Access.TryFetch("AKRECONDATEBANKACCT") != 0 && !lookup(false)) {
          win().select(kDate);
          return Level::Notify;
        }
        win().display();
        break;
      case kDateLookup:
        Update();
        if (lookup(false)) win().acceptChosen(kDate, rt::Value(m_.PERIODENDTOPRINT));
        win().display();
        break;
      case kOk: takeOk(); break;
      default: break;
    }
    return level;
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return def_; }
  rt::ui::Bindings bindings() override {
    return {{"MOD:ACCOUNTTOPRINT", rt::ui::bindString(m_.ACCOUNTTOPRINT)},
            {"MOD:PERIODENDTOPRINT", bankui::bindDate(m_.PERIODENDTOPRINT)}};
  }
  // Cancel answers RequestCancelled.
  void InitResponses() override { AddItem(kCancel, rt::ui::response::RequestCancelled); }

 private:
  // The stored reconciliations' list, positioned on the account and date entered; a choice
  // replaces the account (byAccount) or the date.
  bool lookup(bool byAccount) {
    auto& beg = glo::CHECKRECBEGBAL;
    // Both key fields are set so the list opens on what was entered. Only a completed response
    // changes the module, and the account comes back clipped.
    beg.BANKACCOUNT = m_.ACCOUNTTOPRINT;
    beg.RECONDATE = m_.PERIODENDTOPRINT;
    glo::GLOBALREQUEST = rt::ui::request::SelectRecord;
    BrowseBankReconciliations();
    if (glo::GLOBALRESPONSE != rt::ui::response::RequestCompleted) return false;
    if (byAccount)
      m_.ACCOUNTTOPRINT = beg.BANKACCOUNT.clipped();
    else
      m_.PERIODENDTOPRINT = beg.RECONDATE;
    return true;
  }

  void takeOk() {
    // Update runs first so the checks see the typed values. A blank account skips the payroll
    // check, and a true result from bankui::refusedForPayroll ends OK here.
    Update();
    if (!rt::clip(m_.ACCOUNTTOPRINT).empty() &&
        bankui::refusedForPayroll(win(), kAccount, m_.ACCOUNTTOPRINT, rt::Icon::Exclamation))
      return;
    if (m_.PERIODENDTOPRINT == 0) {
      rt::message("You Must Enter A Period Ending Date", "Warning", rt::Icon::Exclamation);
      win().select(kDate);
      return;
    }
    // The name is reserved in the report's PDF folder under the current company code and today's
    // date. Without a name, nothing runs.
    auto name = cmn::ReservePdfFileName("REPORTS\\CR\\RECONCILIAT", glo::GLO_CURRENTCODE.clipped(), rt::today());
    if (!name) return;
    m_.PDFNAME = name->string();
    runLastReconciliationReport();
    // The report runs once, then the window answers completed and closes.
    RESPONSE = rt::ui::response::RequestCompleted;
    PostClose();
  }

  rt::ui::WindowDef def_;
  LastReconModule& m_;
};

}  // namespace

void CriteriaForLastReconciliationReport() {
  LastReconWindow window;
  // The window's response is left in GLOBALRESPONSE for the caller.
  glo::GLOBALRESPONSE = window.Run();
}

}  // namespace quindle

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORLASTRECONCILIATIONREPORT,
                     "CriteriaForLastReconciliationReport",
                     quindle::CriteriaForLastReconciliationReport, quindle::kBankArea, QEV_WINDOW,
                     "Criteria For Previous Reconciliation Report");
