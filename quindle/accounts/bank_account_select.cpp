// SelectBankAccountinQuindle: the bank accounts, by account number or description, to choose the
// account to reconcile or to report on. Each tab keeps its own column layout.
#include <vector>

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

// kSheet's Choice property gives the current tab. kColumns is the number of list columns whose
// widths are saved for each tab.
constexpr int kSheet = 1;
constexpr int kList = 6;
constexpr int kColumns = 4;

// Built once. The list format at index 5 gives four columns in the order of l.columns: account,
// description, bank name and bank account.
const rt::ui::WindowDef& bankSelectWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Select Bank Account";
    d.help = "Maintain Bank Accounts";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 360;
    d.h = 206;
    d.controls = {
        control({kSheet, ControlType::Sheet, "", "", 0, "", "", 4, 4, 352, 176}),
        control({2, ControlType::Tab, "Account &Number", "", 1}),
        control({3, ControlType::String, "", "CRB:ACCOUNT", 2, "@s15", "", 8, 20, 66, 10}),
        control({4, ControlType::Tab, "&Description", "", 1}),
        control({5, ControlType::String, "", "CRB:DESCRIPTION", 4, "@s30", "", 8, 20, 130, 10}),
        control({kList, ControlType::List, "", "", 0, "",
                 "Double Click To Edit The Highlighted Record", 8, 34, 344, 140}),
        control({10, ControlType::Button, "&Select", "", 0, "", "", 8, 186, 42, 14}),
        control({11, ControlType::Button, "Cl&ose", "", 0, "", "", 310, 186, 42, 14}),
    };
    d.controls[5].format =
        "64L(2)|M~Account Number~@s15@120L(2)|M~Account Description~@s30@"
        "92L(2)|M~Bank Name~@s23@68L(2)|M~Bank Account~@s17@";
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "SelectBankAccountinQuindle";
  s.kind = cmn::kListKind;
  s.firstField = 3;
  s.tabExclusions = {10, 11};
  s.highlighter = false;
  s.openWindowQueue = false;
  s.helpFile = kHelpFile;
  s.files = {&glo::CHECKRECBANK};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = kList;
  l.format = bankSelectWindow().controls[5].format;
  l.columns = {"CRB:ACCOUNT", "CRB:DESCRIPTION", "CRB:BANKNAME", "CRB:BANKACCOUNT"};
  // The description order comes first here too; the locator controls 5 and 3 are the String
  // controls on the two tabs.
  l.orders = {{"CRB:BYDESCRIPTION", true, 5, "CRB:DESCRIPTION", 30, "s30"},
              {"CRB:BYACCOUNTNUMBER", false, 3, "CRB:ACCOUNT", 15, "s15"}};
  l.selectButton = 10;
  l.closeButton = 11;
  l.columnSizer = false;
  l.shading = false;
  return l;
}

// A pick list over CHECKRECBANK; the chosen row is left in the record buffer. Column widths are
// saved for each tab whenever Reset runs.
class BankAccountSelect : public cmn::ListProcedure {
 public:
  BankAccountSelect()
      : ListProcedure(quindleFrame(), procedureSettings(), listSettings(), glo::CHECKRECBANK) {}

  // The layout is swapped before the base Reset, and only once a window exists, because
  // keepTabLayouts reads and sets window properties.
  void Reset(bool force) override {
    if (hasWindow()) keepTabLayouts();
    ListProcedure::Reset(force);
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return bankSelectWindow(); }
  // Runs after the base InitAfterOpen, so this setting overrides whatever the base chose for the
  // request.
  void InitAfterOpen() override {
    ListProcedure::InitAfterOpen();
    // The Select button stays visible whatever the request.
    list().HIDESELECT = false;
  }

 private:
  using Layout = std::vector<rt::Value>;  // the columns' widths

  // Leaving a tab keeps the list's layout as that tab's; the tab chosen brings back its own
  // (the second tab has none until it is first left, and then the list stays as it is).
  void keepTabLayouts() {
    rt::ui::Window& w = win();
    const int tab = static_cast<int>(w.property(kSheet, rt::ui::prop::Choice).toInt());
    // The first call only records the current tab; nothing has been saved yet to swap.
    if (lastTab_ == 0) {
      lastTab_ = tab;
      return;
    }
    if (tab == lastTab_) return;
    // Tab 1 saves into first_; any other tab number saves into second_.
    Layout& leaving = lastTab_ == 1 ? first_ : second_;
    leaving.clear();
    // Column numbers are one-based. All four current widths replace what the tab had saved before.
    for (int c = 1; c <= kColumns; ++c)
      leaving.push_back(w.property(kList, rt::ui::prop::ColumnWidth, c));
    const Layout& coming = tab == 1 ? first_ : second_;
    // Only the stored widths are applied. Example: starting on tab 1 and switching to 2 saves four
    // widths in first_, and second_ is empty, so the list keeps its widths. Switching back saves
    // second_ and restores first_'s four widths.
    for (int c = 1; c <= static_cast<int>(coming.size()); ++c)
      w.setProperty(kList, rt::ui::prop::ColumnWidth, coming[c - 1], c);
    lastTab_ = tab;
  }

  // 0 means no tab has been seen yet; after that it holds 1 or 2.
  int lastTab_ = 0;
  Layout first_, second_;
};

}  // namespace

// As with the other bank windows, the response goes to GLOBALRESPONSE as well as into the outcome.
cmn::WorkOutcome SelectBankAccountinQuindle() {
  BankAccountSelect procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, SELECTBANKACCOUNTINQUINDLE,
                     "SelectBankAccountinQuindle", quindle::SelectBankAccountinQuindle,
                     quindle::kBankArea, QEV_WINDOW, "Select Bank Account");
