// BrowseBankReconciliations: the reconciliations done so far, one row per bank account and
// reconciliation date, to choose an account or a date (the purge and the previous-reconciliation
// report look up through it).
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

// Built once, on the first call, and then shared. Its list format, at index 5, is also the list
// settings' format.
const rt::ui::WindowDef& reconciliationSelectWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Bank Reconciliations";
    d.help = "Maintain Bank Accounts";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 200;
    d.h = 206;
    // Indexes below count positions in this list: index 4 is the date entry, control 5, and index
    // 5 is the list, control 6. Control 3 sits under tab 2 and control 5 under tab 4.
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 192, 176}),
        control({2, ControlType::Tab, "A&ccount Number", "", 1, "",
                 "Display the COA in Account Number Order"}),
        control({3, ControlType::String, "", "CRBB:BANKACCOUNT", 2, "@s15", "", 8, 20, 66, 10}),
        control({4, ControlType::Tab, "&Reconciliation Date", "", 1, "",
                 "Display the COA in Description Order"}),
        control({5, ControlType::Entry, "", "CRBB:RECONDATE", 4, "@d2", "", 8, 20, 50, 10}),
        control({6, ControlType::List, "", "", 0, "",
                 "Double-click to Update the Highlighted Account", 8, 34, 184, 140}),
        control({7, ControlType::Button, "&Select", "", 0, "", "", 8, 186, 42, 14}),
        control({8, ControlType::Button, "Cl&ose", "", 0, "", "", 106, 186, 42, 14}),
        control({9, ControlType::Button, "&Help", "", 0, "", "", 150, 186, 42, 14}),
    };
    d.controls[4].msg = "Batch Date";
    // Two columns, Cash Account and Date, matching the list settings' two columns in order.
    d.controls[5].format = "70L(2)|M~Cash Account~@s15@40R(2)|M~Date~L@d2@";
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "BrowseBankReconciliations";
  s.kind = cmn::kListKind;
  s.firstField = 3;
  s.tabExclusions = {9, 8, 7};
  s.highlighter = false;
  s.helpButton = 9;
  s.helpFile = kHelpFile;
  s.files = {&glo::CHECKRECBEGBAL};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = 6;
  l.format = reconciliationSelectWindow().controls[5].format;
  l.columns = {"CRBB:BANKACCOUNT", "CRBB:RECONDATE"};
  // Sorts on the date-then-account key and names the date entry, control 5, and the CRBB:RECONDATE
  // field.
  cmn::SortOrder byDate{"CRBB:AKRECONDATEBANKACCT", false, 5, "CRBB:RECONDATE", 10, "d2"};
  byDate.entryLocator = true;  // a date typed into the tab's entry positions when accepted
  // The date order is listed before the account order, which names the account string, control 3.
  l.orders = {byDate, {"CRBB:PKBANKACCTRECONDATE", false, 3, "CRBB:BANKACCOUNT", 15, "s15"}};
  l.selectButton = 7;
  l.closeButton = 8;
  l.lineHeight10 = true;
  l.columnSizer = false;
  l.shading = false;
  return l;
}

class ReconciliationSelect : public cmn::ListProcedure {
 public:
  ReconciliationSelect()
      : ListProcedure(quindleFrame(), procedureSettings(), listSettings(), glo::CHECKRECBEGBAL) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return reconciliationSelectWindow(); }
  // The date tab's entry holds what is typed into it, for its locator to read when accepted.
  rt::ui::Bindings bindings() override {
    // Starts from the base bindings and drops any for CRBB:RECONDATE. After the emplace that name
    // has exactly one binding, to typedDate_, rather than whatever the base bound it to.
    rt::ui::Bindings b = ListProcedure::bindings();
    std::erase_if(b, [](const auto& binding) { return binding.first == "CRBB:RECONDATE"; });
    b.emplace_back("CRBB:RECONDATE", rt::ui::bindLong(typedDate_));
    return b;
  }
  void InitAfterOpen() override {
    // The base runs first, so the HIDESELECT set after it is the value that stays.
    ListProcedure::InitAfterOpen();
    list().HIDESELECT = false;  // the Select button is always shown
  }

 private:
  // Starts at 0 and is reached only through the binding above.
  long typedDate_ = 0;
};

}  // namespace

// Leaves the list's response in GLOBALRESPONSE, where callers of these procedures read it.
cmn::WorkOutcome BrowseBankReconciliations() {
  ReconciliationSelect procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, BROWSEBANKRECONCILIATIONS,
                     "BrowseBankReconciliations", quindle::BrowseBankReconciliations,
                     quindle::kBankArea, QEV_WINDOW, "Bank Reconciliations");
