// ExplainPeriodReconciliation: a window with a fixed text on period reconciliation, opened from
// the period dialog on a thread of its own.
#include "common/procedure_table.h"
#include "common/window/window_procedure.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_procedures.h"
#include "quindle/quindle_frame.h"
#include "quindle/window_controls.h"

namespace quindle {

namespace {

using rt::ui::ControlType;

// Control ids: the text list is 1 and the Close button is 2. The Close id is also the first field
// and the only tab exclusion.
constexpr int kText = 1;
constexpr int kClose = 2;

// The window is laid out once, on first use: a 343 by 321 window, with the list filling most of it
// and the Close button beneath.
const rt::ui::WindowDef& explanationWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Period Reconciliation Description";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 343;
    d.h = 321;
    d.controls = {
        control({kText, ControlType::List, "", "", 0, "", "", 8, 8, 327, 284}),
        control({kClose, ControlType::Button, "Cl&ose", "", 0, "", "", 293, 300, 42, 14}),
    };
    // The list's format is set by index 0, so the list must stay the first control in the vector.
    d.controls[0].format = "320L(2)@s80@";
    return d;
  }();
  return def;
}

// Lines are shown in this order, one per list row. The empty strings give the blank rows between
// paragraphs.
const std::vector<std::string>& explanationLines() {
  static const std::vector<std::string> lines = {
      "If you do not want to do Period Reconciliations, leave these optional fields",
      "blank. If you are interested in possibly using Period Reconciliations, please",
      "read on.",
      "",
      "Using Period Reconciliations lets you to see your bank account balance at any",
      "given time, based on what you have reconciled so far.",
      "",
      "Using Period Reconciliations allows you to do reconciliations multiple times",
      "within the same period.  If you would like to reconcile on a weekly, or even",
      "daily basis, you can.  You may choose to reconcile any number of times within",
      "the same period.  For instance, you may choose to reconcile at the end of every",
      "week.  To do so, simply choose the same reconciliation period each time you",
      "reconcile, and each week's reconciliations will be included in the same Period.",
      "",
      "You can then run the Items in Transit Report, which will show you the Beginning",
      "Balance for the Period, followed by all records marked as cleared for this",
      "period - which means you are given the current balance for this bank account,",
      "as of your last reconciliation.",
      "",
      "When you are done reconciling for a period, run the Items in Transit Report.",
      "If you enter a \"Y\" in the End of Period field on the window, all items in transit",
      "(outstanding items) will be saved and assigned to the Period taken from the ",
      "Month/Year entered in the Period Ending Date field on that window.",
      "",
      "Select the Close Button to Return to the Check Reconciliation Screen.",
  };
  return lines;
}

// Focus starts on Close, and the highlighter is off for the text.
cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "ExplainPeriodReconciliation";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kClose;
  s.tabExclusions = {kClose};
  s.highlighter = false;
  s.helpFile = kHelpFile;
  s.files = {&glo::ZKQUINDLEPERIODS};  // opened as the window always has; nothing is read from it
  return s;
}

// Shows the fixed text and ends when Close is accepted. Every other accepted control goes to the
// base window handling.
class Explanation : public cmn::WindowProcedure {
 public:
  // An explanation read and closed did its work.
  Explanation() : WindowProcedure(quindleFrame(), procedureSettings()) {
    setOutcome(cmn::WorkOutcome::done());
  }

  // Close posts the window's close and reports a benign level, so no other handling runs for it.
  rt::ui::Level TakeAccepted() override {
    if (win().accepted() == kClose) {
      PostClose();
      return rt::ui::Level::Benign;
    }
    return WindowProcedure::TakeAccepted();
  }

 protected:
  // Built once from the shared layout, with the text lines copied into the list's items, so
  // explanationWindow itself never carries the items.
  const rt::ui::WindowDef& windowDef() const override {
    static const rt::ui::WindowDef def = [] {
      rt::ui::WindowDef d = explanationWindow();
      d.controls[0].items = explanationLines();
      return d;
    }();
    return def;
  }
};

}  // namespace

// Runs the window on the calling thread and leaves Run's response in GLOBALRESPONSE. It returns
// the outcome, which the constructor set to done.
cmn::WorkOutcome ExplainPeriodReconciliation() {
  Explanation procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

// Registers the procedure under "ExplainPeriodReconciliation" in quindleProcedures, the same table
// that callProcedure searches by name.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, EXPLAINPERIODRECONCILIATION,
                     "ExplainPeriodReconciliation", quindle::ExplainPeriodReconciliation,
                     quindle::kBankArea, QEV_WINDOW, "Period Reconciliation Description");
