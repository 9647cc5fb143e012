/*
 * Runs a list of PA05CHECKHIST records ordered by check number, with a locator, a Select button
 * and a Close button. The window definition is built once, on first use, in a function-local
 * static. procedureSettings and listSettings feed the ListProcedure base, and listSettings copies
 * the list's format from that definition. BrowsePA05CheckHistory2 runs the procedure, stores its
 * answer in GLOBALRESPONSE and returns the procedure's outcome.
 */
#include "travune/history/check_history_browse.h"

#include "common/window/list_procedure.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "runtime/ui/control_def_builder.h"
#include "travune/travune_library.h"

namespace travune {

namespace {

using rt::ui::ControlType;

// Control ids, referred to by both settings functions and by the window definition.
constexpr int kSheet = 1, kTab = 2, kLocator = 3, kList = 4, kSelect = 5, kClose = 6;

const rt::ui::WindowDef& checkHistoryWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Browse Check History";
    d.help = "Check Inquiry";
    d.icon = "TOLVEN9Q.ICO";
    d.wallpaper = "QEVWINDOWBACKGROUND.gif";
    d.w = 291;
    d.h = 292;
    rt::ui::addControl(d, kSheet, ControlType::Sheet, "", "", 9, 3, 273, 265);
    // The tab has zero size and is a child of the sheet; the locator and list are children of the
    // tab.
    rt::ui::addControl(d, kTab, ControlType::Tab, "", "Tab 1", 0, 0, 0, 0).parent = kSheet;
    // The locator string stands on the check number, but once the list is filled it shows the
    // locator's text: the digits as the user typed them ("1006"), up to 40 characters.
    auto& locator =
        rt::ui::addControl(d, kLocator, ControlType::String, "PACH:CheckNo", "", 17, 9, 49, 10);
    // A string picture rather than a numeric one, so the locator shows the typed digits, up to 40
    // characters.
    locator.picture = "@s40";
    locator.parent = kTab;
    auto& list = rt::ui::addControl(d, kList, ControlType::List, "", "", 17, 23, 253, 238);
    list.parent = kTab;
    list.tip = list.msg = "Double Click To Edit The Highlighted Record";
    list.format =
        "51L(2)|_FM*~Check #~C(1)@n09B@E(,,,09F5000H)44L(2)|_FM*~Emp ID~C(1)@s9@E(,,,09F5000H)"
        "32L(2)|_FM*~Pay ID~C(1)@s3@E(,,,09F5000H)49L(2)|_FM*~Issue Date~C(1)@D1@E(,,,09F5000H)"
        "47L(2)|_FM*~Pay End~C(1)@D1@E(,,,09F5000H)";
    rt::ui::addControl(d, kSelect, ControlType::Button, "", "&Select", 182, 273, 48, 14).icon =
        "Check1.ico";
    rt::ui::addControl(d, kClose, ControlType::Button, "", "Cl&ose", 235, 273, 48, 14).icon =
        "Exits.ico";
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "BrowsePA05CheckHistory2";
  s.kind = cmn::kListKind;
  s.firstField = kLocator;
  s.tabExclusions = {kClose, kSelect};
  s.files = {&glo::PA05CHECKHIST};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = kList;
  // Index 3 is the list because controls are added in the order sheet, tab, locator, list; adding
  // a control before the list shifts this index.
  l.format = checkHistoryWindow().controls[3].format;
  l.columns = {"PACH:CheckNo", "PACH:EmpID", "PACH:PayrollID", "PACH:CheckIssueDate",
               "PACH:PeriodEndDate"};
  l.hidden = {"PACH:CHECKHISTAID", "PACH:EMPAID", "PACH:CHECKHISTHDRAID", "PACH:CashAccount"};
  // The only order is the check-number key, driven by the locator with an n9 picture nine
  // characters wide.
  l.orders = {{"PACH:AKCHECKNO", false, kLocator, "PACH:CheckNo", 9, "n9"}};
  l.selectButton = kSelect;
  l.closeButton = kClose;
  return l;
}

class CheckHistoryBrowse : public cmn::ListProcedure {
 public:
  CheckHistoryBrowse()
      : ListProcedure(travune::frame(), procedureSettings(), listSettings(), glo::PA05CHECKHIST) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return checkHistoryWindow(); }
  // Setting HIDESELECT after the base call means this value wins over any value the base set
  // there.
  void InitAfterOpen() override {
    ListProcedure::InitAfterOpen();
    // The Select button is shown whatever the request; a pick answers completed with the
    // picked check in the record buffer.
    list().HIDESELECT = false;
  }
};

}  // namespace

// GLOBALRESPONSE is set from Run before the outcome is read, so callers can use either.
cmn::WorkOutcome BrowsePA05CheckHistory2() {
  CheckHistoryBrowse procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace travune

QEV_EXPORT_PROCEDURE(travune::travuneProcedures, BROWSEPA05CHECKHISTORY2, "BrowsePA05CheckHistory2",
                     travune::BrowsePA05CheckHistory2, "Payroll", QEV_WINDOW,
                     "Browse Check History");
