// SelectGL02inIN: the chart of accounts, by number or description, to choose one account.
#include "common/window/list_procedure.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "moskard/moskard_library.h"
#include "moskard/moskard_procedures.h"
#include "moskard/window_controls.h"

namespace moskard {

namespace {

using rt::ui::ControlType;

// Builds the window definition once, in a function-local static filled by the lambda, and hands
// back that same object on every call. listSettings reads the column format from it, so the list
// and the window share a single format string.
const rt::ui::WindowDef& accountListWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Select General Ledger  Accounts";
    d.help = "Select General Ledger Accounts (Inv)";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 210;
    d.h = 200;
    // Tip for list control 6, which chooses the highlighted row on a double click.
    const std::string listTip = "Double Click To Select The Highlighted Record";
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 202, 172}),
        control({2, ControlType::Tab, "A&ccount Number", "", 1}),
        control({3, ControlType::String, "", "COA:ACCOUNTNUMBER", 2, "@s15", "", 8, 20, 66, 10}),
        control({4, ControlType::Tab, "D&escription", "", 1}),
        control({5, ControlType::String, "", "COA:GLDESCRIPTION", 4, "@s30", "", 8, 20, 130, 10}),
        control({6, ControlType::List, "", "", 0, "", listTip, 8, 34, 194, 124}),
        control({7, ControlType::Button, "&Insert", "", 0, "", "", 48, 180, 34, 14}),
        control({8, ControlType::Button, "Ch&ange", "", 0, "", "", 84, 180, 34, 14}),
        control({9, ControlType::Button, "&Delete", "", 0, "", "", 120, 180, 34, 14}),
        control({10, ControlType::Button, "&Select", "", 0, "", "", 8, 162, 34, 14}),
        control({11, ControlType::Button, "Cl&ose", "", 0, "", "", 168, 180, 34, 14}),
    };
    // controls[5] is the sixth entry, the List with feq 6, because the controls are listed from 1
    // to 11 in order. The format gives two columns, Account Number and Description, whose pictures
    // @s15 and @s30 match locator controls 3 and 5.
    d.controls[5].format =
        "76L(2)|_FM*~Account Number~C(1)@s15@E(,,,09F5000H)"
        "112L(2)|_FM*~Description~C(1)@s30@E(,,,09F5000H)/";
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "SelectGL02inIN";
  s.kind = cmn::kListKind;
  // Control 3 is the account-number locator on the first tab.
  s.firstField = 3;
  s.tabExclusions = {11};
  s.helpButton = 0;  // no Help button; the help viewer still gets the topic
  s.openWindowQueue = false;
  s.files = {&glo::GL02};
  return s;
}

// Each order row holds a key, a locator control and its field, then a length and picture that
// match that locator: 30/s30 for the description, 15/s15 for the number. Only Select and Close are
// assigned, though controls 7 to 9 are in the window; the script tests show Insert leaves the file
// unchanged. TYPECODE travels in hidden and not in columns.
cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = 6;
  l.format = accountListWindow().controls[5].format;
  l.columns = {"COA:ACCOUNTNUMBER", "COA:GLDESCRIPTION"};
  l.hidden = {"COA:TYPECODE"};
  l.orders = {{"COA:BYGLDESCRIPTION", true, 5, "COA:GLDESCRIPTION", 30, "s30"},
              {"COA:BYACCOUNTNUMBER", false, 3, "COA:ACCOUNTNUMBER", 15, "s15"}};
  l.selectButton = 10;
  l.closeButton = 11;
  return l;
}

class AccountList : public cmn::ListProcedure {
 public:
  // The list runs over glo::GL02, which is also the only file in procedureSettings.
  AccountList() : ListProcedure(moskard::frame(), procedureSettings(), listSettings(), glo::GL02) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return accountListWindow(); }
};

}  // namespace

// Run's result goes into glo::GLOBALRESPONSE, which callers read after the call. In the tests it
// is 1 after a row is selected and 2 when Close ends a selecting call; outcome() is returned
// separately.
cmn::WorkOutcome SelectGL02inIN() {
  AccountList procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace moskard
