// UpdateIN03LocationFile: one inventory location, with its state checked against the state
// file and its four default accounts against the chart of accounts.
#include "common/window/form_procedure.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/in_records.h"
#include "globaldata/system_records.h"
#include "moskard/moskard_library.h"
#include "moskard/moskard_procedures.h"
#include "moskard/window_controls.h"

namespace moskard {

namespace {

using rt::ui::ControlType;

// Procedure numbers written in the lookups rows and dispatched by CallProcedure. The two places
// must stay in step, because any other number does nothing.
constexpr int kSelectStates = 1;
constexpr int kSelectAccounts = 2;

// A single tab. Eleven Entry controls are bound to INLO fields. The "..." buttons 4, 21, 23, 25
// and 27 pair with entries 15, 19, 28, 29 and 30 through formSettings.lookups.
const rt::ui::WindowDef& locationFormWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Update Location Information";
    d.help = "EntModLocations.htm";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 300;
    d.h = 232;
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 292, 204}),
        control({2, ControlType::Tab, "Tab1", "", 1}),
        control({3, ControlType::Group, "", "", 2, "", "", 8, 20, 284, 96}),
        control({4, ControlType::Button, "...", "", 2, "", "", 200, 84, 12, 12}),
        control({5, ControlType::Prompt, "Location:", "", 2, "", "", 12, 28, 60, 10}),
        control(
            {6, ControlType::Entry, "", "INLO:LOCATION", 2, "@s4", "Location ID", 80, 28, 30, 10}),
        control({7, ControlType::Prompt, "Name:", "", 2, "", "", 12, 42, 60, 10}),
        control(
            {8, ControlType::Entry, "", "INLO:NAME", 2, "@s30", "Location Name", 80, 42, 124, 10}),
        control({9, ControlType::Prompt, "Address 1:", "", 2, "", "", 12, 56, 60, 10}),
        control({10, ControlType::Entry, "", "INLO:ADDRESS1", 2, "@s30", "Location Address 1", 80,
                 56, 124, 10}),
        control({11, ControlType::Prompt, "Address 2:", "", 2, "", "", 12, 70, 60, 10}),
        control({12, ControlType::Entry, "", "INLO:ADDRESS2", 2, "@s30", "Location Address 2", 80,
                 70, 124, 10}),
        control({13, ControlType::Prompt, "City/State/ZIP:", "", 2, "", "", 12, 84, 60, 10}),
        control(
            {14, ControlType::Entry, "", "INLO:CITY", 2, "@s20", "Location City", 80, 84, 84, 10}),
        control({15, ControlType::Entry, "", "INLO:STATE", 2, "@s2", "Location State", 168, 84, 20,
                 10}),
        control({16, ControlType::Entry, "", "INLO:ZIP", 2, "@s10", "Location ZIP Code", 216, 84,
                 44, 10}),
        control({17, ControlType::Group, "", "", 2, "", "", 8, 120, 284, 84}),
        control({18, ControlType::String, "Default G/L Account Numbers", "", 2, "", "", 12, 124,
                 120, 10}),
        control({19, ControlType::Entry, "", "INLO:INVENTORYMASTERACCT", 2, "@s15",
                 "Enter the Default Inventory Master Account for\r\nthe Location", 100, 138, 64,
                 10}),
        control({20, ControlType::Prompt, "Inventory Master", "", 2, "", "", 12, 138, 84, 10}),
        control({21, ControlType::Button, "...", "", 2, "", "", 168, 138, 12, 12}),
        control({22, ControlType::Prompt, "Cost/Expense (DB)", "", 2, "", "", 12, 152, 84, 10}),
        control({23, ControlType::Button, "...", "", 2, "", "", 168, 152, 12, 12}),
        control({24, ControlType::Prompt, "Receipts Offset  (CR)", "", 2, "", "", 12, 166, 84, 10}),
        control({25, ControlType::Button, "...", "", 2, "", "", 168, 166, 12, 12}),
        control({26, ControlType::Prompt, "Labor Account (CR)", "", 2, "", "", 12, 180, 84, 10}),
        control({27, ControlType::Button, "...", "", 2, "", "", 168, 180, 12, 12}),
        control({28, ControlType::Entry, "", "INLO:DEBITACCOUNT", 2, "@s15",
                 "Enter Default Cost/Expense Debit Account for the \r\nLocation", 100, 152, 64,
                 10}),
        control({29, ControlType::Entry, "", "INLO:RECEIPTSOFFSETACCOUNT", 2, "@s15",
                 "Enter the Default Receipts Offset Account for\r\nthe Location", 100, 166, 64,
                 10}),
        control({30, ControlType::Entry, "", "INLO:LABORACCOUNT", 2, "@s15",
                 "Enter the Default Labor Account for the\r\nLocation", 100, 180, 64, 10}),
        control({31, ControlType::Button, "&OK", "", 0, "", "", 150, 212, 42, 14}),
        control({32, ControlType::Button, "&Cancel", "", 0, "", "", 196, 212, 42, 14}),
        control({33, ControlType::Button, "&Help", "", 0, "", "See this window help", 242, 212, 42,
                 14}),
        control({34, ControlType::Button, "&Prior", "", 0, "", "Prior Record", 8, 212, 42, 14}),
        control({35, ControlType::Button, "&Next", "", 0, "", "Next Record", 54, 212, 42, 14}),
    };
    // The account entries' status texts differ from their tips.
    for (auto& c : d.controls) {
      // The loop matches on feq, and each of these four feqs occurs once, so each status text is
      // set once and the tip stays as given in the control list.
      if (c.feq == 19) c.msg = "Default Inventory Master Account for the Location";
      if (c.feq == 28) c.msg = "Default Cost/Expense Debit Account";
      if (c.feq == 29) c.msg = "Default Receipts Offset Account";
      if (c.feq == 30) c.msg = "Default Labor Account for the Location";
    }
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "UpdateIN03LocationFile";
  s.kind = cmn::kFormKind;
  s.firstField = 4;
  // Only the bottom buttons 31 to 35 are listed; the "..." lookup buttons are not.
  s.tabExclusions = {32, 33, 35, 31, 34};
  s.helpButton = 33;
  // GL02 and STATES are opened here because the lookups read them to check the state and the four
  // account fields.
  s.files = {&glo::GL02, &glo::IN03LOCATION, &glo::STATES};
  return s;
}

cmn::FormSettings formSettings() {
  cmn::FormSettings f;
  f.file = &glo::IN03LOCATION;
  f.okButton = 31;
  f.cancelButton = 32;
  f.priorButton = 34;
  f.nextButton = 35;
  // Pairs each of the window's eleven Entry controls, in screen order, with 1 through 11. No
  // prompt, string or button has a pair.
  f.history = {{6, 1},  {8, 2},  {10, 3}, {12, 4},  {14, 5}, {15, 6},
               {16, 7}, {19, 8}, {28, 9}, {29, 10}, {30, 11}};
  // Each row gives an entry, its "..." button, the file to check it against, the key, the key
  // field, and the procedure that picks a value. For example, entry 28 (Cost/Expense) with button
  // 23 is checked on COA:BYACCOUNTNUMBER by COA:ACCOUNTNUMBER and calls procedure 2,
  // SelectGL02inIN. All four account entries share that one select list.
  f.lookups = {
      {15, 4, &glo::STATES.Access, "ST:PKSTATECODE", "ST:STATECODE", kSelectStates},
      {19, 21, &glo::GL02.Access, "COA:BYACCOUNTNUMBER", "COA:ACCOUNTNUMBER", kSelectAccounts},
      {28, 23, &glo::GL02.Access, "COA:BYACCOUNTNUMBER", "COA:ACCOUNTNUMBER", kSelectAccounts},
      {29, 25, &glo::GL02.Access, "COA:BYACCOUNTNUMBER", "COA:ACCOUNTNUMBER", kSelectAccounts},
      {30, 27, &glo::GL02.Access, "COA:BYACCOUNTNUMBER", "COA:ACCOUNTNUMBER", kSelectAccounts},
  };
  // The status texts for view, insert and change modes; actionAsTitle below keeps them out of the
  // title.
  f.viewMessage = "View Record";
  f.insertMessage = "Record Will Be Added";
  f.changeMessage = "Record Will Be Changed";
  f.actionAsTitle = false;  // the form keeps its own title in every mode
  return f;
}

class LocationForm : public cmn::FormProcedure {
 public:
  LocationForm() : FormProcedure(moskard::frame(), procedureSettings(), formSettings()) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return locationFormWindow(); }
  // Rebuilt from the window definition on each call. Only Entry controls are bound, each to the
  // IN03LOCATION field named by its use; for example, control 19 binds INLO:INVENTORYMASTERACCT.
  // An Entry added to the window is bound to this file by its use name, while control 18, a
  // String, stays unbound.
  rt::ui::Bindings bindings() override {
    rt::ui::Bindings b;
    for (const rt::ui::ControlDef& c : windowDef().controls)
      if (c.type == ControlType::Entry)
        b.emplace_back(c.use, fieldBinding(glo::IN03LOCATION, c.use));
    return b;
  }
  // Both select procedures write their answer into glo::GLOBALRESPONSE. Numbers other than
  // kSelectStates and kSelectAccounts fall through and do nothing.
  void CallProcedure(int number) override {
    if (number == kSelectStates)
      SelectStatesinIN();
    else if (number == kSelectAccounts)
      SelectGL02inIN();
  }
};

}  // namespace

// The result of Run goes into glo::GLOBALRESPONSE, which the list that called this form can read
// once it returns.
cmn::WorkOutcome UpdateIN03LocationFile() {
  LocationForm procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace moskard
