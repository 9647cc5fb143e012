// BrowseBankAccountsinQuindle: the bank accounts that can be reconciled, by account number or
// description, with insert, change and delete through UpdateBankAccountsinQuindle.
#include "common/procedure_table.h"
#include "common/window/list_procedure.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_account_flags.h"
#include "quindle/bank_procedures.h"
#include "quindle/quindle_frame.h"
#include "quindle/window_controls.h"

namespace quindle {

namespace {

using rt::ui::ControlType;

constexpr int kList = 6;
// List columns of the three source flags.
constexpr std::size_t kGlColumn = 4, kApColumn = 5, kPayColumn = 6;

// The window is built once, inside a function-local static. listSettings reads the list format
// back from it, so the window and the list settings cannot drift apart.
const rt::ui::WindowDef& bankBrowseWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Update Bank Accounts";
    d.help = "MaintainBankAccts.htm";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 400;
    d.h = 214;
    const std::string numberTip = "Display the COA in Account Number Order";
    const std::string descriptionTip = "Display the COA in Description Order";
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 392, 186}),
        control({2, ControlType::Tab, "  A&ccount Number", "", 1, "", numberTip}),
        control({3, ControlType::String, "", "CRB:ACCOUNT", 2, "@s15", "", 8, 20, 66, 10}),
        control({4, ControlType::Tab, "  D&escription", "", 1, "", descriptionTip}),
        control({5, ControlType::String, "", "CRB:DESCRIPTION", 4, "@s30", "", 8, 20, 130, 10}),
        control({kList, ControlType::List, "", "", 0, "",
                 "Double-click to Update the Highlighted Account", 8, 34, 384, 150}),
        control({7, ControlType::Button, "&Insert", "", 0, "", "", 210, 194, 42, 14}),
        control({8, ControlType::Button, "Ch&ange", "", 0, "", "", 254, 194, 42, 14}),
        control({9, ControlType::Button, "&Delete", "", 0, "", "", 298, 194, 42, 14}),
        control({11, ControlType::Button, "Cl&ose", "", 0, "", "", 350, 194, 42, 14}),
        control({12, ControlType::Button, "&Help", "", 0, "", "", 8, 194, 42, 14}),
    };
    // Index 5 of the control array is the list (kList). Its format defines seven columns in the
    // same order as l.columns: account, description, a right-aligned @n-14.2 beginning balance,
    // the bank account number, and three narrow @s3 columns that hold the "Yes"/"No" text.
    d.controls[5].format =
        "64L(2)|M~G/L Account Number~@s15@120L(2)|M~Description~@s30@"
        "60R(2)|M~Beg Balance~L@n-14.2@72L(2)|M~Bank Account Number~@s17@"
        "18L(2)|M~GL~@s3@18L(2)|M~AP~@s3@20L(2)|M~PAY~@s3@";
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "BrowseBankAccountsinQuindle";
  s.kind = cmn::kListKind;
  s.firstField = 3;
  s.tabExclusions = {12, 8, 11, 9, 7};
  s.highlighter = false;
  s.helpButton = 12;
  s.helpFile = kHelpFile;
  // Only CHECKRECBANK is opened; the form opened from this list names its own files.
  s.files = {&glo::CHECKRECBANK};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = kList;
  // The format comes from the window definition rather than a second copy of the string.
  l.format = bankBrowseWindow().controls[5].format;
  // The three flag columns load the flags and show them as "Yes" or "No" (SetQueueRecord).
  l.columns = {"CRB:ACCOUNT",     "CRB:DESCRIPTION", "CRB:BEGINNINGBALANCE",
               "CRB:BANKACCOUNT", "CRB:USEGL",       "CRB:USEAP",
               "CRB:USEPAY"};
  // Each order pairs a key with its tab's locator control (5 for description, 3 for account
  // number), plus that field's name, length and picture.
  l.orders = {{"CRB:BYDESCRIPTION", false, 5, "CRB:DESCRIPTION", 30, "s30"},
              {"CRB:BYACCOUNTNUMBER", false, 3, "CRB:ACCOUNT", 15, "s15"}};
  l.insertButton = 7;
  l.changeButton = 8;
  l.deleteButton = 9;
  l.closeButton = 11;
  l.askProcedure = 1;
  l.lineHeight10 = true;
  l.columnSizer = false;
  l.shading = false;
  return l;
}

// The list browses CHECKRECBANK and hands every insert, change and delete to the form; its own
// only work is rewriting the flag cells.
class BankAccountBrowse : public cmn::ListProcedure {
 public:
  BankAccountBrowse()
      : ListProcedure(quindleFrame(), procedureSettings(), listSettings(), glo::CHECKRECBANK) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return bankBrowseWindow(); }
  // The number is ignored, so every request from the list opens UpdateBankAccountsinQuindle.
  void CallProcedure(int) override { UpdateBankAccountsinQuindle(); }
  // The flag cells are replaced with text before the base class handles the row, so the queue
  // holds "Yes" or "No" instead of the stored "1"/"0". A blank flag shows as "No".
  void SetQueueRecord(rt::ui::ListRow& row) override {
    for (std::size_t c : {kGlColumn, kApColumn, kPayColumn})
      row.cells[c].value = rt::Value(flagIsOn(row.cells[c].value) ? "Yes" : "No");
    ListProcedure::SetQueueRecord(row);
  }
};

}  // namespace

// The response from Run is also left in GLOBALRESPONSE, for callers that read the global rather
// than the returned outcome.
cmn::WorkOutcome BrowseBankAccountsinQuindle() {
  BankAccountBrowse procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

// Registers the browse in the procedure table under its name, the bank area, the window kind and
// its title.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, BROWSEBANKACCOUNTSINQUINDLE,
                     "BrowseBankAccountsinQuindle", quindle::BrowseBankAccountsinQuindle,
                     quindle::kBankArea, QEV_WINDOW, "Update Bank Accounts");
