// SelectStatesinIN: the states, chosen by code or name, added, changed and deleted in place.
#include "common/window/list_procedure.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "moskard/moskard_library.h"
#include "moskard/moskard_procedures.h"
#include "moskard/window_controls.h"

namespace moskard {

namespace {

using rt::ui::ControlType;

// Built once, on first call, by the immediately invoked lambda; every later call returns the same
// object. This is why listSettings can take the list format from it.
const rt::ui::WindowDef& stateListWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Select States";
    d.help = "Select States (Inv)";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 160;
    d.h = 200;
    const std::string listTip = "Double Click To Select The Highlighted Record";
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 152, 172}),
        control({2, ControlType::Tab, "S&tate Code", "", 1}),
        control({3, ControlType::String, "", "ST:STATECODE", 2, "@s2", "", 8, 20, 20, 10}),
        control({4, ControlType::Tab, "State &Name", "", 1}),
        control({5, ControlType::String, "", "ST:STATENAME", 4, "@s16", "", 8, 20, 80, 10}),
        control({6, ControlType::Button, "&Insert", "", 0, "", "", 8, 180, 34, 14}),
        control({7, ControlType::Button, "&Change", "", 0, "", "", 44, 180, 34, 14}),
        control({8, ControlType::Button, "&Delete", "", 0, "", "", 80, 180, 34, 14}),
        control({9, ControlType::List, "", "", 0, "", listTip, 8, 34, 144, 124}),
        control({10, ControlType::Button, "&Select", "", 0, "", "", 8, 162, 34, 14}),
        control({11, ControlType::Button, "Cl&ose", "", 0, "", "", 118, 180, 34, 14}),
        control({12, ControlType::Button, "&Help", "", 0, "", "", 118, 162, 34, 14}),
    };
    // Index 8 is the control numbered 9, the list, since each control sits one place below its
    // number. The format defines two columns, 47 and 64 wide, with pictures s2 and s16 matching
    // the two fields.
    d.controls[8].format =
        "47L(2)|_M*~State Code~C(1)@s2@E(,,,09F5000H)64L(2)|_M*~State Name~C(1)@s16@E(,,,09F5000H)";
    return d;
  }();
  return def;
}

// firstField 3 is the state-code string under the first tab. The excluded numbers are exactly the
// five editing and window buttons.
cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "SelectStatesinIN";
  s.kind = cmn::kListKind;
  s.firstField = 3;
  s.tabExclusions = {7, 11, 8, 12, 6};
  s.helpButton = 12;
  s.openWindowQueue = false;
  s.files = {&glo::STATES};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = 9;
  l.format = stateListWindow().controls[8].format;
  l.columns = {"ST:STATECODE", "ST:STATENAME"};
  // Each order names its key, the locator string control and the field that control edits, with
  // that field's width and picture. For example, 5 edits ST:STATENAME at 16 characters with s16,
  // matching control 5's @s16.
  l.orders = {{"ST:UKSTATENAME", true, 5, "ST:STATENAME", 16, "s16"},
              {"ST:PKSTATECODE", false, 3, "ST:STATECODE", 2, "s2"}};
  l.selectButton = 10;
  l.closeButton = 11;
  l.insertButton = 6;
  l.changeButton = 7;
  l.deleteButton = 8;
  l.editors = {{1, {31881, 31752}}, {6, {31834, 31752}}};
  l.eipDeleteAction = 1;
  return l;
}

// Binds the frame, both settings and the shared STATES record buffer to the generic list
// procedure; only the window definition is its own.
class StateList : public cmn::ListProcedure {
 public:
  StateList() : ListProcedure(moskard::frame(), procedureSettings(), listSettings(), glo::STATES) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return stateListWindow(); }
};

}  // namespace

// One procedure object per call. Run's result is left in GLOBALRESPONSE for the caller, and the
// outcome goes back through the exported entry point.
cmn::WorkOutcome SelectStatesinIN() {
  StateList procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace moskard
