// CriteriaForOutstandingItemsReport: the account, the period ending date and the end-of-period
// choice of the items-in-transit report; OK checks them, names the PDF copy, runs the report and
// closes the window.
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/window/date_picker.h"
#include "common/window/window_controls.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/bank_window_support.h"
#include "quindle/bankreports/bank_report_window.h"
#include "quindle/bankreports/outstanding_report.h"
#include "quindle/payroll_restriction.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/clock.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_def_builder.h"

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFOROUTSTANDINGITEMSREPORT,
                     "CriteriaForOutstandingItemsReport",
                     quindle::CriteriaForOutstandingItemsReport, quindle::kBankArea, QEV_WINDOW,
                     "Items in Transit Report");

namespace quindle {

namespace {

using rt::ui::ControlType;
using rt::ui::Level;

using namespace accountdate;

// Ids of the controls this window adds itself, numbered on from kFirstOwnControl; kAccount, kDate,
// kTab and the like are not in this list.
enum : int {
  kOptionalText = kFirstOwnControl,
  kEndPrompt,
  kEnd,
  kVersion,
  kOk,
  kCancel,
  kHelp,
};

// Every control sits on the one tab. Each entry's use name, such as ?MOD:PERIODEND, must match a
// key in bindings() so its value reaches the module variables. The end-of-period drop list offers
// only Y and N.
rt::ui::WindowDef outstandingWindowDef() {
  rt::ui::WindowDef d = bankui::criteriaWindowDef("Items in Transit Report", 240, 120,
                                                  "ItemsInTransitRpt.htm", {kSheet, kTab, 232, 90});
  cmn::TabControls add(d, kTab);
  add(kAccountPrompt, ControlType::Prompt, "", "Bank Account:", 12, 22, 80, 10);
  add(kAccount, ControlType::Entry, "?MOD:ACCOUNTTOPRINT", "", 95, 22, 70, 10, "@s15");
  add(kAccountLookup, ControlType::Button, "?LookupAccount", "", 167, 21, 12, 12).icon =
      "Lookup.ico";
  add(kDatePrompt, ControlType::Prompt, "", "Period Ending Date:", 12, 38, 80, 10);
  add(kDate, ControlType::Entry, "?MOD:PERIODEND", "", 95, 38, 55, 10, "@d2");
  add(kDateLookup, ControlType::Button, "?LookupDate", "", 152, 37, 12, 12).icon = "CALENDAR.ICO";
  add(kOptionalText, ControlType::String, "", "Optional for Period Reconciliation Users:", 12, 56,
      160, 10);
  add(kEndPrompt, ControlType::Prompt, "", "End of Period:", 12, 70, 80, 10);
  add(kEnd, ControlType::DropList, "?MOD:ENDOFPERIOD", "", 95, 70, 30, 12).items = {"Y", "N"};
  add(kVersion, ControlType::String, "", "6/4/20", 205, 82, 28, 8);
  addOkCancelHelp(add, kOk, 70, 55, 100);
  return d;
}

// The settings take kAccount, the OK, Cancel and Help buttons, and the same four record files that
// gatherOutstandingItems walks by key.
cmn::ProcedureSettings outstandingSettings() {
  return bankReportSettings(
      "CriteriaForOutstandingItemsReport", kAccount, {kOk, kCancel, kHelp}, kHelp,
      {&glo::AP06CHECKHISTORY, &glo::CHECKRECBANK, &glo::GL01, &glo::PA05CHECKHIST});
}

class OutstandingWindow : public BankReportWindow<OutstandingModule> {
 public:
  OutstandingWindow() : BankReportWindow(outstandingSettings(), outstandingWindowDef(), kCancel) {}

 protected:
  // The keys are the entries' use names without the leading '?'. The period end goes through
  // bankui::bindDate rather than a plain string binding.
  rt::ui::Bindings bindings() override {
    return {{"MOD:ACCOUNTTOPRINT", rt::ui::bindString(m_.ACCOUNTTOPRINT)},
            {"MOD:PERIODEND", bankui::bindDate(m_.PERIODEND)},
            {"MOD:ENDOFPERIOD", rt::ui::bindString(m_.ENDOFPERIOD)}};
  }
  // Each opening resets End of Period to N, although the other entries keep their values between
  // runs, so saving items in transit has to be chosen every time; display() shows the reset value.
  void InitAfterPosition() override {
    m_.ENDOFPERIOD = "N";
    win().display();
  }

 public:
  // The base handling runs first. Its level is returned unless a step below returns Level::Notify
  // early to refuse the accept.
  Level TakeAccepted() override {
    Level level = WindowProcedure::TakeAccepted();
    switch (win().accepted()) {
      case kAccount:
        // A blank account passes. A typed account that is not on file opens the account chooser;
        // if nothing is chosen there, the entry keeps focus and the accept is refused.
        if (!rt::clip(m_.ACCOUNTTOPRINT).empty() && !bankui::bankAccountExists(m_.ACCOUNTTOPRINT) &&
            !bankui::chooseBankAccount(m_.ACCOUNTTOPRINT)) {
          win().select(kAccount);
          return Level::Notify;
        }
        win().display();
        break;
      case kAccountLookup:
        // Update() first copies the screen into the module variables, so the chooser sees what was
        // typed.
        Update();
        // A chosen account is accepted in the entry as if typed: the entry's steps run on it next.
        if (bankui::chooseBankAccount(m_.ACCOUNTTOPRINT))
          win().acceptChosen(kAccount, rt::Value(m_.ACCOUNTTOPRINT));
        win().display();
        break;
      case kDate:
        // A period end the helper refuses (shown with an information icon) stops the accept with
        // Notify.
        if (refusedBlankPeriodEnd(m_.PERIODEND, kDate, rt::Icon::Information)) return Level::Notify;
        break;
      case kDateLookup: {
        Update();
        // The calendar opens on the entered date, or on today when the date is zero. A zero result
        // leaves the entered date as it was.
        const rt::Date chosen = WQ::CalendarQuindle(m_.PERIODEND ? m_.PERIODEND : rt::today());
        if (chosen != 0) m_.PERIODEND = chosen;
        // Only the date entry is redrawn, and then it takes focus.
        win().display(kDate);
        win().select(kDate);
        break;
      }
      case kOk:
        takeOk();
        break;
      default:
        break;
    }
    return level;
  }

 private:
  // Update() has to run first so the checks read the screen's values. A missing period end, or a
  // payroll account the user may not use, stops here and the window stays open. The report runs
  // under the PDF stem through previewAndClose only when both checks pass.
  void takeOk() {
    Update();
    if (!periodEndGiven(m_.PERIODEND, kDate, rt::Icon::Information)) return;
    if (refusedForPayroll(win(), kAccount, m_.ACCOUNTTOPRINT)) return;
    previewAndClose(kOutstandingPdfStem, runOutstandingReport);
  }
};

}  // namespace

cmn::WorkOutcome CriteriaForOutstandingItemsReport() {
  return runBankReportWindow<OutstandingWindow>();
}

}  // namespace quindle
