// SelectGL02inCheckRec: the chart of accounts, by number or description, to choose the general-
// ledger account of a bank account, an adjustment's offset or a period bank balance.
#include "common/procedure_table.h"
#include "common/window/list_procedure.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_procedures.h"
#include "quindle/quindle_frame.h"
#include "quindle/window_controls.h"

namespace quindle {

namespace {

using rt::ui::ControlType;

// Built once, on first call, by the immediately invoked lambda, so listSettings reads the format
// from the same object the window opens with.
const rt::ui::WindowDef& accountSelectWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    // Scripts that drive this window match the title as text, double space included, and the
    // export at the end repeats it.
    d.title = "Select General Ledger  Accounts";
    d.help = "Browse Selections";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 226;
    d.h = 206;
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 218, 176}),
        control({2, ControlType::Tab, "A&ccount Number", "", 1}),
        control({3, ControlType::String, "", "COA:ACCOUNTNUMBER", 2, "@s15", "", 8, 20, 66, 10}),
        control({4, ControlType::Tab, "D&escription", "", 1}),
        control({5, ControlType::String, "", "COA:GLDESCRIPTION", 4, "@s30", "", 8, 20, 130, 10}),
        control({6, ControlType::List, "", "", 0, "",
                 "Double Click To Select The Highlighted Record", 8, 34, 210, 140}),
        control({7, ControlType::Button, "&Insert", "", 0, "", "", 64, 186, 36, 14}),
        control({8, ControlType::Button, "Ch&ange", "", 0, "", "", 102, 186, 36, 14}),
        control({9, ControlType::Button, "&Delete", "", 0, "", "", 140, 186, 36, 14}),
        control({10, ControlType::Button, "&Select", "", 0, "", "", 8, 186, 36, 14}),
        control({11, ControlType::Button, "Cl&ose", "", 0, "", "", 182, 186, 36, 14}),
    };
    // Index 5 is the control numbered 6, the list. Its two columns are 64 and 120 wide and carry
    // the pictures s15 and s30 of the two locator strings.
    d.controls[5].format = "64L(2)|M~Account Number~@s15@120L(2)|M~Description~@s30@";
    return d;
  }();
  return def;
}

// Only the Select and Close buttons are excluded from tabbing. This list also has no focus
// highlighter and names its own help file.
cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "SelectGL02inCheckRec";
  s.kind = cmn::kListKind;
  s.firstField = 3;
  s.tabExclusions = {10, 11};
  s.highlighter = false;
  s.helpFile = kHelpFile;
  s.files = {&glo::GL02};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = 6;
  l.format = accountSelectWindow().controls[5].format;
  l.columns = {"COA:ACCOUNTNUMBER", "COA:GLDESCRIPTION"};
  // TYPECODE is named apart from the two columns the format shows.
  l.hidden = {"COA:TYPECODE"};
  // The second tab takes order 1, any other tab the last: the type-code order is never chosen.
  l.orders = {{"COA:BYGLDESCRIPTION", true, 5, "COA:GLDESCRIPTION", 30, "s30"},
              {"COA:BYTYPECODE", true, 0, "COA:TYPECODE", 6, "s6"},
              {"COA:BYACCOUNTNUMBER", false, 3, "COA:ACCOUNTNUMBER", 15, "s15"}};
  l.selectButton = 10;
  l.closeButton = 11;
  l.lineHeight10 = true;
  l.columnSizer = false;
  l.shading = false;
  return l;
}

// Reuses the generic list procedure over the shared GL02 record buffer; it adds only the window
// definition and a font for the list.
class AccountSelect : public cmn::ListProcedure {
 public:
  AccountSelect() : ListProcedure(quindleFrame(), procedureSettings(), listSettings(), glo::GL02) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return accountSelectWindow(); }
  // The base set-up runs first, so the font below is applied last, after whatever the base class
  // does to the list.
  void InitAfterOpen() override {
    ListProcedure::InitAfterOpen();
    win().setProperty(6, rt::ui::prop::FontName, "Microsoft Sans Serif");
    win().setProperty(6, rt::ui::prop::FontSize, 10);
  }
};

}  // namespace

// One procedure object per call. Run's result is left in GLOBALRESPONSE, and the outcome is
// returned to the exported caller.
cmn::WorkOutcome SelectGL02inCheckRec() {
  AccountSelect procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

// Registers the procedure in the bank area's table as a window. The title given here is the same
// double-spaced text the window itself uses.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, SELECTGL02INCHECKREC, "SelectGL02inCheckRec",
                     quindle::SelectGL02inCheckRec, quindle::kBankArea, QEV_WINDOW,
                     "Select General Ledger  Accounts");
