// BrowsePeriodsinQuindleForZKMod: the statement periods of the period add-on, to choose the
// period of a reconciliation.
#include "common/procedure_table.h"
#include "common/window/list_procedure.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_procedures.h"
#include "quindle/quindle_frame.h"
#include "quindle/window_controls.h"

namespace quindle {

namespace {

using rt::ui::ControlType;

// Built once, on the first call, by the lambda below and then shared. listSettings reads the
// list's format from it, so the window and the list use one format string.
const rt::ui::WindowDef& periodSelectWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Browse Statement Periods";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 256;
    d.h = 247;
    const std::string tabTip = "Display the COA in Account Number Order";
    // Controls are listed out of number order (5 before 4), so the indexes used below count
    // positions in this list, not control numbers: index 3 is list 5 and index 5 is button 6.
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 248, 218}),
        control({2, ControlType::Tab, "Tab1", "", 1, "", tabTip}),
        control({3, ControlType::String, "", "ZKCRP:Period", 2, "@s2", "", 8, 20, 20, 10}),
        control({5, ControlType::List, "", "", 0, "",
                 "Double-click to Update the Highlighted Account", 8, 34, 240, 182}),
        control({4, ControlType::Button, "&Select", "", 0, "", "", 8, 228, 42, 14}),
        control({6, ControlType::Button, "&Insert", "", 0, "", "", 156, 228, 42, 14}),
        control({7, ControlType::Button, "Cl&ose", "", 0, "", "", 208, 228, 42, 14}),
    };
    d.controls[3].msg = "Double-click to  Update the Highlighted Account";
    // Two columns, Period then Description, in the same order as the list settings' columns.
    d.controls[3].format = "29L(2)|M~Period~@s2@120L(2)|M~Description~@s30@";
    d.controls[5].flags.hide = true;  // no update form behind it
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "BrowsePeriodsinQuindleForZKMod";
  s.kind = cmn::kListKind;
  s.firstField = 3;
  s.tabExclusions = {7, 6, 4};
  s.highlighter = false;
  s.helpFile = kHelpFile;
  s.files = {&glo::ZKQUINDLEPERIODS};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = 5;
  l.format = periodSelectWindow().controls[3].format;
  l.columns = {"ZKCRP:Period", "ZKCRP:PeriodDescription"};
  // The one sort order is on the period key ZKCRP:PKPERIOD, and its control 3 is the period string
  // shown under the tab.
  l.orders = {{"ZKCRP:PKPERIOD", false, 3, "ZKCRP:Period", 2, "s2"}};
  l.selectButton = 4;
  l.closeButton = 7;
  l.columnSizer = false;
  l.shading = false;
  return l;
}

class PeriodSelect : public cmn::ListProcedure {
 public:
  PeriodSelect()
      : ListProcedure(quindleFrame(), procedureSettings(), listSettings(), glo::ZKQUINDLEPERIODS) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return periodSelectWindow(); }
};

}  // namespace

// Leaves the list's response in GLOBALRESPONSE. chooseAddOnValue checks it for RequestCompleted
// before it reads the chosen period from the ZKQUINDLEPERIODS buffer.
cmn::WorkOutcome BrowsePeriodsinQuindleForZKMod() {
  PeriodSelect procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

// Registered in the bank area as a window procedure, under the same title as its window.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, BROWSEPERIODSINQUINDLEFORZKMOD,
                     "BrowsePeriodsinQuindleForZKMod", quindle::BrowsePeriodsinQuindleForZKMod,
                     quindle::kBankArea, QEV_WINDOW, "Browse Statement Periods");
