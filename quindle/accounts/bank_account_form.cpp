// UpdateBankAccountsinQuindle: one bank account: its general-ledger cash account (looked up in
// the chart of accounts, which also fills an empty description), its beginning balance, its
// number at the bank, and which sources the reconciliation draws from.
#include "common/procedure_table.h"
#include "common/window/form_procedure.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/bank_procedures.h"
#include "quindle/quindle_frame.h"
#include "quindle/window_controls.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

using rt::ui::ControlType;

// kSelectAccounts is the procedure number the account lookup passes to CallProcedure to open the
// general-ledger account list.
constexpr int kSelectAccounts = 1;
// Control numbers of the form's controls that the code refers to; the numbers left out are
// prompts, static text and the group.
enum Field {
  kAccount = 5,
  kLookupButton = 6,
  kDescription = 8,
  kBalance = 10,
  kBankAccount = 14,
  kUseGl = 16,
  kUseAp = 17,
  kUsePay = 18,
  kOk = 19,
  kCancel = 20,
  kHelp = 21,
};

// The window is built once; the loop after the control list adds status messages and the checked
// and unchecked values.
const rt::ui::WindowDef& bankFormWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Update the Bank Accounts";
    d.help = "MaintainBankAccts.htm";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 300;
    d.h = 196;
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 292, 168}),
        control({2, ControlType::Tab, "C&OA", "", 1, "",
                 "Inquiry Of Current Net Change Amounts For This Account"}),
        control({3, ControlType::Group, "", "", 2, "", "", 8, 20, 284, 148}),
        control({4, ControlType::Prompt, "Account Number:", "", 2, "", "", 12, 28, 80, 10}),
        control({kAccount, ControlType::Entry, "", "CRB:ACCOUNT", 2, "@s15", "", 96, 28, 64, 10}),
        control({kLookupButton, ControlType::Button, "...", "", 2, "", "", 162, 27, 12, 12}),
        control({7, ControlType::Prompt, "Account Description:", "", 2, "", "", 12, 42, 80, 10}),
        control({kDescription, ControlType::Entry, "", "CRB:DESCRIPTION", 2, "@s30",
                 "Account # Description", 96, 42, 124, 10}),
        control({9, ControlType::Prompt, "Beginning Balance:", "", 2, "", "", 12, 56, 80, 10}),
        control({kBalance, ControlType::Entry, "", "CRB:BEGINNINGBALANCE", 2, "@n-18.2", "", 96, 56,
                 72, 10}),
        control({11, ControlType::String,
                 "The following Bank Account field is used for creation of the bank ASCII file of "
                 "checks",
                 "", 2, "", "", 12, 72, 276, 10}),
        control({12, ControlType::String, "only.  Enter your account number at the bank.", "", 2,
                 "", "", 12, 82, 276, 10}),
        control({13, ControlType::Prompt, "Bank Account:", "", 2, "", "", 12, 96, 80, 10}),
        // The entry takes the field's full 17 characters: the bank's check files carry the
        // number, and a shorter entry would cut a stored number when the form saves it.
        control({kBankAccount, ControlType::Entry, "", "CRB:BANKACCOUNT", 2, "@s17",
                 "Bank Account Number", 96, 96, 76, 10}),
        control({15, ControlType::String,
                 "Applications in Which This Account Should Be Reconciled:", "", 2, "", "", 12, 112,
                 276, 10}),
        control({kUseGl, ControlType::Check, "  &General Ledger", "CRB:USEGL", 2, "", "", 24, 124,
                 120, 10}),
        control({kUseAp, ControlType::Check, "  &Accounts Payable", "CRB:USEAP", 2, "", "", 24, 136,
                 120, 10}),
        control(
            {kUsePay, ControlType::Check, "  &Payroll", "CRB:USEPAY", 2, "", "", 24, 148, 120, 10}),
        control({kOk, ControlType::Button, "&OK", "", 0, "", "", 150, 178, 42, 14}),
        control({kCancel, ControlType::Button, "&Cancel", "", 0, "", "", 196, 178, 42, 14}),
        control({kHelp, ControlType::Button, "&Help", "", 0, "", "", 242, 178, 42, 14}),
    };
    // Every check box stores "1" when checked and "0" when not. These are the values flagIsOn
    // reads, and the values TakeAccepted compares against before it warns.
    for (auto& c : d.controls) {
      if (c.feq == kAccount) c.msg = "GL Account Number";
      if (c.feq == kBalance) c.msg = "Beginning Balance for this Account";
      if (c.type == ControlType::Check) {
        c.value = "1";
        c.offValue = "0";
      }
    }
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "UpdateBankAccountsinQuindle";
  s.kind = cmn::kFormKind;
  s.firstField = 4;
  s.tabExclusions = {kHelp, kOk};
  s.highlighter = false;
  s.helpButton = kHelp;
  s.helpFile = kHelpFile;
  // Both company files are opened for the reconciliation-flag warnings, and GL02 for the account
  // lookup and the description fill.
  s.files = {&glo::AP01COMPANY, &glo::CHECKRECBANK, &glo::GL02, &glo::PA01COMPANY};
  return s;
}

cmn::FormSettings formSettings() {
  cmn::FormSettings f;
  f.file = &glo::CHECKRECBANK;
  f.okButton = kOk;
  f.cancelButton = kCancel;
  f.history = {{kAccount, 1}, {kDescription, 2}, {kBalance, 3}, {kBankAccount, 9},
               {kUseGl, 8},   {kUseAp, 6},       {kUsePay, 7}};
  // The account entry and its "..." button both look the account up in GL02 by
  // COA:BYACCOUNTNUMBER. When no match is found, the list is opened through procedure
  // kSelectAccounts.
  f.lookups = {{kAccount, kLookupButton, &glo::GL02.Access, "COA:BYACCOUNTNUMBER",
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

// The first row's reconciliation flag of a company file ("" when the file has no row).
std::string companyReconciliationFlag(glo::FileObject& company) {
  // SetFirst then TryNext reads the first row in PKCompAID order. A company file with several rows
  // is judged by that first row alone.
  company.clear();
  company.Access.SetFirst("PKCompAID");
  if (!company.Access.TryNext().found()) return {};
  return rt::clip(company.get("CheckRecFlag").toString());
}

// The form edits one CHECKRECBANK row. It binds its entries and check boxes to that row and adds
// the description fill and the company-flag warnings to the accept step.
class BankAccountForm : public cmn::FormProcedure {
 public:
  BankAccountForm() : FormProcedure(quindleFrame(), procedureSettings(), formSettings()) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return bankFormWindow(); }
  // Only Entry and Check controls are bound, each to the CHECKRECBANK field that its use names.
  // Prompts, static strings and buttons get no binding.
  rt::ui::Bindings bindings() override {
    rt::ui::Bindings b;
    for (const rt::ui::ControlDef& c : windowDef().controls)
      if (c.type == ControlType::Entry || c.type == ControlType::Check)
        b.emplace_back(c.use, fieldBinding(glo::CHECKRECBANK, c.use));
    return b;
  }
  // Only kSelectAccounts opens a list; any other number does nothing.
  void CallProcedure(int number) override {
    if (number == kSelectAccounts) SelectGL02inCheckRec();
  }

  rt::ui::Level TakeAccepted() override {
    const int f = win().accepted();
    if (f == kAccount) fillDescription();
    // The warning fires only when the box is checked ("1"). Unchecking stores "0" and stays
    // silent, and the box stays checked after the warning is answered.
    if (f == kUseAp && glo::CHECKRECBANK.USEAP.clipped() == "1")
      warnWithoutCompanyFlag(glo::AP01COMPANY,
                             "You Must Check The Reconciliation Flag in AP Company Maintenance.");
    if (f == kUsePay && glo::CHECKRECBANK.USEPAY.clipped() == "1")
      warnWithoutCompanyFlag(glo::PA01COMPANY,
                             "You Must Check The Reconciliation Flag in PAY Company Maintenance.");
    // The base accept, including the GL02 lookup, runs after the fill. So typing 9999, which is
    // not in the chart, leaves the description blank even when the list then supplies account
    // 2000.
    const rt::ui::Level level = FormProcedure::TakeAccepted();
    // Reset(false) follows only an account accept that the base class rates Benign; every other
    // level is passed back unchanged.
    if (f == kAccount && level == rt::ui::Level::Benign) Reset(false);
    return level;
  }

 private:
  // An account typed while the description is blank takes its chart-of-accounts description.
  void fillDescription() {
    // Returns without a lookup when GL02 has no rows, or when the description already holds
    // non-blank text. For example, "My own words" typed before account 1010 is kept.
    if (glo::GL02.Access.Records() == 0 || !glo::CHECKRECBANK.DESCRIPTION.clipped().empty()) return;
    glo::GL02.clear();
    glo::GL02.ACCOUNTNUMBER = glo::CHECKRECBANK.ACCOUNT.str();
    // An account missing from the chart leaves the description as it was.
    if (!glo::GL02.Access.TryFetch("BYACCOUNTNUMBER").found()) return;
    glo::CHECKRECBANK.DESCRIPTION = glo::GL02.GLDESCRIPTION.str();
    // The buffer changed behind the window, so the entry has to be redrawn.
    win().display(kDescription);
  }
  static void warnWithoutCompanyFlag(glo::FileObject& company, const char* text) {
    // The flag is uppercased, so blank, "N" and "n" warn, while any other value, such as "Y" or
    // "X", does not.
    const std::string flag = rt::upper(companyReconciliationFlag(company));
    if (flag.empty() || flag == "N") rt::message(text, "Warning", rt::Icon::Exclamation);
  }
};

}  // namespace

// As with the browse, the response goes both to GLOBALRESPONSE and into the returned outcome.
cmn::WorkOutcome UpdateBankAccountsinQuindle() {
  BankAccountForm procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

// The registration's last text describes how the form is reached: through Insert, Change or Delete
// in the bank account list.
QEV_EXPORT_PROCEDURE(
    quindle::quindleProcedures, UPDATEBANKACCOUNTSINQUINDLE, "UpdateBankAccountsinQuindle",
    quindle::UpdateBankAccountsinQuindle, quindle::kBankArea, QEV_FORM, "Update the Bank Accounts",
    "Insert, Change or Delete in Update Bank Accounts, for the account chosen there");
