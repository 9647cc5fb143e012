// BrowseBankAccountsinQuindleForZKMod and UpdateBankAccountsinQuindleForZK: the period add-on's
// bank accounts with their own beginning balances, listed by account or by description, kept
// through an update form whose account must be in the chart of accounts and whose description
// comes from the account's bank master row.
#include <string>

#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/window/form_procedure.h"
#include "common/window/list_procedure.h"
#include "common/window/window_controls.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_def_builder.h"

namespace quindle {

// Runs the chart-of-accounts selection when the account lookup button is pressed on the update
// form.
cmn::WorkOutcome SelectGL02inCheckRec();
// Declared ahead so that the browse's `CallProcedure` can open the update form defined further
// down.
cmn::WorkOutcome UpdateBankAccountsinQuindleForZK();

namespace {

using rt::ui::ControlType;

// Adds a control through `addControl`, then sets its parent (0 when none is given) and its
// picture. It returns the new control so the caller can set a tip, format or message in the same
// statement.
rt::ui::ControlDef& add(rt::ui::WindowDef& d, int feq, ControlType type, std::string use,
                        std::string text, int x, int y, int w, int h, int parent = 0,
                        std::string picture = "") {
  rt::ui::ControlDef& c =
      rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
  c.parent = parent;
  c.picture = std::move(picture);
  return c;
}

// ---- browse ----

enum : int {
  // The numbers run from 1 in the order `browseWindow` adds its controls. `listSettings` reads the
  // list's format at index `kList - 1`, so adding a control out of this order would read the wrong
  // format.
  kSheet = 1,
  kAccountTab,
  kAccountLocator,
  kDescriptionTab,
  kDescriptionLocator,
  kList,
  kSelect,
  kInsert,
  kChange,
  kDelete,
  kClose,
  kHelp
};

// The definition is built once, on the first call, and the same object is returned afterwards; C++
// makes that first initialisation happen only once.
const rt::ui::WindowDef& browseWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Enter/Modify Bank Account Balances";
    d.icon = "TOLVEN9Q.ICO";
    d.w = 300;
    d.h = 200;
    // The tabs have no size of their own and sit on the sheet; each locator entry sits on its tab,
    // so only the shown tab's locator is visible.
    add(d, kSheet, ControlType::Sheet, "", "", 4, 4, 292, 172);
    add(d, kAccountTab, ControlType::Tab, "", "  A&ccount Number", 0, 0, 0, 0, kSheet).tip =
        "Display the COA in Account Number Order";
    add(d, kAccountLocator, ControlType::String, "ZKCRB:ACCOUNT", "", 8, 20, 80, 10, kAccountTab,
        "@s15");
    add(d, kDescriptionTab, ControlType::Tab, "", "  D&escription", 0, 0, 0, 0, kSheet).tip =
        "Display the COA in Description Order";
    add(d, kDescriptionLocator, ControlType::String, "ZKCRB:DESCRIPTION", "", 8, 20, 150, 10,
        kDescriptionTab, "@s30");
    // This format lists the account number first, the column order the account tab shows.
    add(d, kList, ControlType::List, "", "", 8, 34, 284, 138).format =
        "60L(2)|M~Account Number~@s15@120L(2)|M~Description~@s30@72R(2)|M~Beg Balance~@n-14.2@";
    add(d, kSelect, ControlType::Button, "", "&Select", 8, 180, 42, 14);
    add(d, kInsert, ControlType::Button, "", "&Insert", 100, 180, 42, 14);
    add(d, kChange, ControlType::Button, "", "Ch&ange", 144, 180, 42, 14);
    add(d, kDelete, ControlType::Button, "", "&Delete", 188, 180, 42, 14);
    add(d, kClose, ControlType::Button, "", "Cl&ose", 232, 180, 42, 14);
    add(d, kHelp, ControlType::Button, "", "&Help", 52, 180, 42, 14);
    return d;
  }();
  return def;
}

// The six buttons are kept out of the tab order, so Tab moves between the locator and the list.
cmn::ProcedureSettings browseSettings() {
  cmn::ProcedureSettings s;
  s.name = "BrowseBankAccountsinQuindleForZKMod";
  s.kind = cmn::kListKind;
  s.firstField = kAccountLocator;
  s.tabExclusions = {kSelect, kInsert, kChange, kDelete, kClose, kHelp};
  s.helpButton = kHelp;
  s.files = {&glo::ZKQUINDLEBANK};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = kList;
  // The format is taken from the window definition, so the list and the window always start with
  // the same columns.
  l.format = browseWindow().controls[kList - 1].format;
  l.columns = {"ZKCRB:ACCOUNT", "ZKCRB:DESCRIPTION", "ZKCRB:BEGINNINGBALANCE"};
  // Each order names its key, the locator control and field that search it, and that field's width
  // and picture.
  l.orders = {{"ZKCRB:BYDESCRIPTION", false, kDescriptionLocator, "ZKCRB:DESCRIPTION", 30, "s30"},
              {"ZKCRB:BYACCOUNTNUMBER", false, kAccountLocator, "ZKCRB:ACCOUNT", 15, "s15"}};
  l.selectButton = kSelect;
  l.closeButton = kClose;
  l.insertButton = kInsert;
  l.changeButton = kChange;
  l.deleteButton = kDelete;
  l.askProcedure = 1;
  return l;
}

class AddOnBankBrowse : public cmn::ListProcedure {
 public:
  // The list works on `ZKQUINDLEBANK`, the same file the update form edits.
  AddOnBankBrowse()
      : ListProcedure(quindleFrame(), browseSettings(), listSettings(), glo::ZKQUINDLEBANK) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return browseWindow(); }
  // Insert, Change and Delete all open the same update form, whatever number is passed.
  void CallProcedure(int) override { UpdateBankAccountsinQuindleForZK(); }
  // Each change of tab rebuilds the columns in the tab's order: the account number first on the
  // account tab, the description first on the description tab (order 1); then the list has the
  // focus.
  void TakeSortChange(int order) override {
    // The strings are built on the first call only. The description column's heading here,
    // "Account Description", differs from the "Description" of the initial format.
    static const std::string account = "60L(2)|M~Account Number~@s15@";
    static const std::string description = "120L(2)|M~Account Description~@s30@";
    static const std::string balance = "72R(2)|M~Beg Balance~@n-14.2@";
    if (order == 1)
      showColumns(description + account + balance,
                  {"ZKCRB:DESCRIPTION", "ZKCRB:ACCOUNT", "ZKCRB:BEGINNINGBALANCE"});
    else
      showColumns(account + description + balance,
                  {"ZKCRB:ACCOUNT", "ZKCRB:DESCRIPTION", "ZKCRB:BEGINNINGBALANCE"});
    // The list is focused only once the window exists.
    if (hasWindow()) win().select(kList);
  }
};

// ---- form ----

enum : int {
  // Numbered from 1 in the order `formWindow` adds the controls, as with the browse.
  fSheet = 1,
  fTab,
  fWarning1,
  fWarning2,
  fAccountPrompt,
  fAccount,
  fAccountLookup,
  fDescriptionPrompt,
  fDescription,
  fBalancePrompt,
  fBalance,
  fOk,
  fCancel,
  fHelp
};
// This number is given with the account lookup and recognised by `CallProcedure` to run the
// chart-of-accounts selection.
constexpr int kSelectAccounts = 1;

const rt::ui::WindowDef& formWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    // The form's title comes from the window; the action messages below replace it, because
    // `actionAsTitle` is set.
    d.title = "Update the Zandrel Bank Account Balances";
    d.help = "Maintain Bank Accounts";
    d.icon = "TOLVEN9Q.ICO";
    d.w = 260;
    d.h = 130;
    add(d, fSheet, ControlType::Sheet, "", "", 4, 4, 252, 100);
    add(d, fTab, ControlType::Tab, "", "C&OA", 0, 0, 0, 0, fSheet).tip =
        "Inquiry Of Current Net Change Amounts For This Account";
    // The two strings make up one warning sentence, split across two lines at 20 and 30.
    add(d, fWarning1, ControlType::String, "",
        "DO NOT MODIFY OR DELETE THE AMOUNTS IN THE BEGINNING", 10, 20, 240, 10, fTab);
    add(d, fWarning2, ControlType::String, "",
        "BALANCE FIELD, THIS WILL RESULT IN ERRONEOUS FIGURES.", 10, 30, 240, 10, fTab);
    add(d, fAccountPrompt, ControlType::Prompt, "", "Account Number:", 10, 48, 70, 10, fTab);
    add(d, fAccount, ControlType::Entry, "ZKCRB:ACCOUNT", "", 85, 48, 70, 10, fTab, "@s15").msg =
        "GL Account Number";
    add(d, fAccountLookup, ControlType::Button, "", "...", 157, 48, 12, 10, fTab);
    add(d, fDescriptionPrompt, ControlType::Prompt, "", "Description:", 10, 62, 70, 10, fTab);
    add(d, fDescription, ControlType::String, "ZKCRB:DESCRIPTION", "", 85, 62, 150, 10, fTab,
        "@s30");
    add(d, fBalancePrompt, ControlType::Prompt, "", "Beginning Balance:", 10, 76, 70, 10, fTab);
    add(d, fBalance, ControlType::Entry, "ZKCRB:BEGINNINGBALANCE", "", 85, 76, 80, 10, fTab,
        "@n-18.2")
        .msg = "Beginning Balance for this Account";
    add(d, fOk, ControlType::Button, "", "&OK", 110, 110, 42, 14);
    add(d, fCancel, ControlType::Button, "", "&Cancel", 156, 110, 42, 14);
    add(d, fHelp, ControlType::Button, "", "&Help", 202, 110, 42, 14);
    return d;
  }();
  return def;
}

// The bank master file is opened with the chart and the add-on file because `TakeAccepted` reads
// descriptions from it.
cmn::ProcedureSettings formProcedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "UpdateBankAccountsinQuindleForZK";
  s.kind = cmn::kFormKind;
  s.firstField = fAccount;
  // Only OK and Help leave the tab order; Cancel stays in it.
  s.tabExclusions = {fOk, fHelp};
  s.helpButton = fHelp;
  s.files = {&glo::CHECKRECBANK, &glo::GL02, &glo::ZKQUINDLEBANK};
  return s;
}

cmn::FormSettings formSettings() {
  cmn::FormSettings f;
  // The form edits the add-on's bank file: its account, description and beginning balance.
  f.file = &glo::ZKQUINDLEBANK;
  f.okButton = fOk;
  f.cancelButton = fCancel;
  f.history = {{fAccount, 1}, {fDescription, 2}, {fBalance, 3}};
  // The account entry's lookup searches the chart of accounts by account number through its
  // button. It runs procedure `kSelectAccounts`, which `CallProcedure` turns into
  // `SelectGL02inCheckRec`.
  f.lookups = {{fAccount, fAccountLookup, &glo::GL02.Access, "COA:BYACCOUNTNUMBER",
                "COA:ACCOUNTNUMBER", kSelectAccounts}};
  // The account is looked up as it is accepted, not again by OK: an account not yet in the chart,
  // kept by leaving the account list without a choice, is saved as typed.
  f.okLooksUp = false;
  f.viewMessage = "View Record";
  f.insertMessage = "Account Will Be Added";
  f.changeMessage = "Updating  Account";
  f.actionAsTitle = true;
  return f;
}

class AddOnBankForm : public cmn::FormProcedure {
 public:
  AddOnBankForm() : FormProcedure(quindleFrame(), formProcedureSettings(), formSettings()) {}

  // The description is filled before the base class handles the acceptance, and only when the bank
  // master file has records. For example, accepting account 1010 whose master row reads "Operating
  // Cash" fills that in. A later change of account to 2020 keeps "Operating Cash". When no master
  // row is found, the description stays blank, and the next acceptance of the account tries again.
  rt::ui::Level TakeAccepted() override {
    // The description comes from the account's bank master row, once: a description already
    // there is never replaced by a later change of account.
    if (win().accepted() == fAccount && glo::CHECKRECBANK.Access.Records() > 0 &&
        glo::ZKQUINDLEBANK.DESCRIPTION.clipped().empty()) {
      const std::string account = glo::ZKQUINDLEBANK.ACCOUNT.str();
      // The master buffer is cleared so that only the account keys the fetch.
      glo::CHECKRECBANK.clear();
      glo::CHECKRECBANK.ACCOUNT = account;
      if (glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found())
        glo::ZKQUINDLEBANK.DESCRIPTION = glo::CHECKRECBANK.DESCRIPTION.str();
      // The window is redisplayed whether or not a row was found, so the entry shows the buffer's
      // current description.
      win().display();
    }
    return FormProcedure::TakeAccepted();
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return formWindow(); }
  // Ties each control's use name to its field in the add-on bank record; these are the names the
  // window definition uses.
  rt::ui::Bindings bindings() override {
    return {{"ZKCRB:ACCOUNT", cmn::fieldBinding(glo::ZKQUINDLEBANK, "ACCOUNT")},
            {"ZKCRB:DESCRIPTION", cmn::fieldBinding(glo::ZKQUINDLEBANK, "DESCRIPTION")},
            {"ZKCRB:BEGINNINGBALANCE", cmn::fieldBinding(glo::ZKQUINDLEBANK, "BEGINNINGBALANCE")}};
  }
  // Any other procedure number is ignored.
  void CallProcedure(int number) override {
    if (number == kSelectAccounts) SelectGL02inCheckRec();
  }
};

}  // namespace

// Runs the browse until it closes, leaves its response in `GLOBALRESPONSE` and returns its
// outcome.
cmn::WorkOutcome BrowseBankAccountsinQuindleForZKMod() {
  AddOnBankBrowse procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

// Runs the update form the same way, leaving its response in `GLOBALRESPONSE`.
cmn::WorkOutcome UpdateBankAccountsinQuindleForZK() {
  AddOnBankForm procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

// Registers the browse as a window procedure of the bank area.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, BROWSEBANKACCOUNTSINQUINDLEFORZKMOD,
                     "BrowseBankAccountsinQuindleForZKMod",
                     quindle::BrowseBankAccountsinQuindleForZKMod, quindle::kBankArea, QEV_WINDOW,
                     "Enter/Modify Bank Account Balances");
// Registers the update form as a form procedure of the bank area, with a note on where it is
// opened from.
QEV_EXPORT_PROCEDURE(
    quindle::quindleProcedures, UPDATEBANKACCOUNTSINQUINDLEFORZK,
    "UpdateBankAccountsinQuindleForZK", quindle::UpdateBankAccountsinQuindleForZK,
    quindle::kBankArea, QEV_FORM, "Update the Zandrel Bank Account Balances",
    "Insert, Change or Delete in Enter/Modify Bank Account Balances, for the account chosen there");
