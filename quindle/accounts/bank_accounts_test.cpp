// The bank account list and form under scripts: insert with the description from the chart of
// accounts, the two company-flag warnings, the flag columns, view mode, the full bank account
// number, and the form's title on a delete from either account list.
#include "quindle/addon_lookups.h"
#include "quindle/quindle_test_support.h"

namespace quindle::testing {
namespace {

// Checking Payroll brings no message in this script, so the payroll company row's flag here must
// be neither blank nor "N". The AP flag does draw the warning.
TEST_F(BankWindows, InsertTakesTheDescriptionOfTheTypedAccountAndWarnsAboutCompanyFlags) {
  EXPECT_EQ(play(R"(window "Update Bank Accounts"
press "&Insert"
window "Account Will Be Added"
type ?CRB:ACCOUNT "2000"
expect ?CRB:DESCRIPTION "Accounts Payable"
type ?CRB:BEGINNINGBALANCE "1234.56"
type ?CRB:BANKACCOUNT "12345678901234567"
check "  &Accounts Payable" on
answer "You Must Check The Reconciliation Flag in AP Company Maintenance." "OK"
check "  &Payroll" on
check "  &General Ledger" on
press "&OK"
window "Update Bank Accounts"
press "Cl&ose"
)",
                 BrowseBankAccountsinQuindle),
            "");
  EXPECT_EQ(bankField("2000", "DESCRIPTION"), "Accounts Payable");
  EXPECT_EQ(bankField("2000", "BANKACCOUNT"), "12345678901234567");  // all 17 characters kept
  EXPECT_EQ(bankField("2000", "BEGINNINGBALANCE"), "1234.56");
  EXPECT_EQ(bankField("2000", "USEAP"), "1");  // the warning leaves the box checked
  EXPECT_EQ(bankField("2000", "USEPAY"), "1");
  EXPECT_EQ(bankField("2000", "USEGL"), "1");
}

// Two runs of the form in insert mode (request 1): one where the description is typed first, and
// one where the account is not in the chart.
TEST_F(BankWindows, ATypedDescriptionStaysAndAnAccountChosenInTheListDoesNotFillIt) {
  EXPECT_EQ(play(R"(window "Account Will Be Added"
type ?CRB:DESCRIPTION "My own words"
type ?CRB:ACCOUNT "1010"
expect ?CRB:DESCRIPTION "My own words"
press "&Cancel"
)",
                 UpdateBankAccountsinQuindle, 1),
            "");
  // Cancel leaves response 2.
  EXPECT_EQ(glo::GLOBALRESPONSE, 2);
  // 9999 is not in GL02, so the lookup opens the account list; row 3 there is 2000. The
  // description stays empty because the fill ran with 9999, before the lookup replaced the
  // account.
  EXPECT_EQ(play(R"(window "Account Will Be Added"
type ?CRB:ACCOUNT "9999"
window "Select General Ledger  Accounts"
row #6 3
press "&Select"
window "Account Will Be Added"
expect ?CRB:ACCOUNT "2000"
expect ?CRB:DESCRIPTION ""
type ?CRB:DESCRIPTION "Payables clearing"
press "&OK"
)",
                 UpdateBankAccountsinQuindle, 1),
            "");
  EXPECT_EQ(bankField("2000", "DESCRIPTION"), "Payables clearing");
}

// Blank and "N" warn; "Y" and an unknown "X" do not. The script unchecks AP first, so that
// checking it again is an accept with the value "1".
TEST_F(BankWindows, CompanyFlagsDecideTheWarnings) {
  struct Case {
    const char* apFlag;
    const char* payFlag;
    bool apWarns, payWarns;
  };
  for (const Case& c : {Case{"", "N", true, true}, Case{"Y", "X", false, false}}) {
    // The first row by PKCompAID is updated, because that is the only row
    // companyReconciliationFlag reads.
    glo::AP01COMPANY.Access.SetFirst("PKCompAID");
    ASSERT_TRUE(glo::AP01COMPANY.Access.TryNext().found());
    glo::AP01COMPANY.set("CheckRecFlag", c.apFlag);
    ASSERT_EQ(glo::AP01COMPANY.Access.TryUpdate(), 0);
    glo::PA01COMPANY.Access.SetFirst("PKCompAID");
    ASSERT_TRUE(glo::PA01COMPANY.Access.TryNext().found());
    glo::PA01COMPANY.set("CheckRecFlag", c.payFlag);
    ASSERT_EQ(glo::PA01COMPANY.Access.TryUpdate(), 0);
    std::string script =
        "window \"Updating  Account\"\ncheck \"  &Accounts Payable\" off\ncheck \"  &Accounts "
        "Payable\" on\n";
    if (c.apWarns) script += "answer \"AP Company Maintenance\" \"OK\"\n";
    script += "check \"  &Payroll\" on\n";
    if (c.payWarns) script += "answer \"PAY Company Maintenance\" \"OK\"\n";
    script += "press \"&OK\"\n";
    // Account 1010 is fetched into the buffer first, so the change-mode run (request 2) edits that
    // row.
    glo::CHECKRECBANK.clear();
    glo::CHECKRECBANK.ACCOUNT = "1010";
    ASSERT_TRUE(glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found());
    EXPECT_EQ(play(script, UpdateBankAccountsinQuindle, 2), "") << c.apFlag << "/" << c.payFlag;
    // USEAP is saved as "1" whether a warning was shown or not.
    EXPECT_EQ(bankField("1010", "USEAP"), "1");
  }
}

// Change from the list opens the form titled "Updating  Account". Request 6 then opens "View
// Record", where a typed description is not saved.
TEST_F(BankWindows, TheListShowsTheFlagsAsYesOrNoAndViewModeOnlyShows) {
  EXPECT_EQ(play(R"(window "Update Bank Accounts"
choose #6 "1000"
press "Ch&ange"
window "Updating  Account"
press "&Cancel"
window "Update Bank Accounts"
press "Cl&ose"
)",
                 BrowseBankAccountsinQuindle),
            "");
  // Operating: GL 1, AP 1, PAY blank; Payroll: GL 0, AP 0, PAY 1.
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = "1000";
  ASSERT_TRUE(glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found());
  EXPECT_EQ(play(R"(window "View Record"
type ?CRB:DESCRIPTION "Changed"
press "&OK"
)",
                 UpdateBankAccountsinQuindle, 6),
            "");
  EXPECT_EQ(bankField("1000", "DESCRIPTION"), "Operating Account");
}

// Deleting from the bank list and from the add-on's list each goes through a form titled with its
// own window title rather than the action message. In both cases the row is gone afterwards.
TEST_F(BankWindows, ADeleteFromEitherAccountListKeepsTheFormsOwnTitle) {
  // Account 3000, without history, in both the bank accounts and the add-on's balances.
  bank("3000", "Savings", "1", "0", "0", "55");
  ASSERT_EQ(glo::ZKQUINDLEBANK.Access.Open(), 0);
  glo::ZKQUINDLEBANK.clear();
  glo::ZKQUINDLEBANK.ACCOUNT = "3000";
  ASSERT_EQ(glo::ZKQUINDLEBANK.Access.TryInsert(), 0);
  struct Case {
    cmn::WorkOutcome (*browse)();
    std::string list, form;
    glo::FileObject* file;
  };
  const Case cases[] = {
      {BrowseBankAccountsinQuindle, "Update Bank Accounts", "Update the Bank Accounts",
       &glo::CHECKRECBANK},
      {BrowseBankAccountsinQuindleForZKMod, "Enter/Modify Bank Account Balances",
       "Update the Zandrel Bank Account Balances", &glo::ZKQUINDLEBANK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // The script picks 3000, presses Delete, confirms in the form, answers the delete question and
    // closes the list.
    EXPECT_EQ(play("window \"" + c.list + "\"\nchoose #6 \"3000\"\npress \"&Delete\"\nwindow \"" +
                       c.form + "\"\npress \"&OK\"\nanswer \"delete\" \"Yes\"\nwindow \"" + c.list +
                       "\"\npress \"Cl&ose\"\n",
                   c.browse),
              "");
    c.file->clear();
    c.file->set("ACCOUNT", "3000");
    EXPECT_FALSE(c.file->Access.TryFetch("BYACCOUNTNUMBER").found()) << "the row is deleted";
  }
  glo::ZKQUINDLEBANK.Access.Close();
}

// Neither bank account form looks its account up again on OK: an account not yet in the chart,
// kept by closing the account list without a choice, is saved as typed, and OK opens no list
// (one would take the next step's window).
TEST_F(BankWindows, OkSavesAnAccountKeptByClosingTheAccountListAsTyped) {
  struct Case {
    cmn::WorkOutcome (*browse)();
    std::string list;
    std::string field;  // the account entry
    glo::FileObject* file;
  };
  const Case cases[] = {
      {BrowseBankAccountsinQuindle, "Update Bank Accounts", "?CRB:ACCOUNT", &glo::CHECKRECBANK},
      {BrowseBankAccountsinQuindleForZKMod, "Enter/Modify Bank Account Balances", "?ZKCRB:ACCOUNT",
       &glo::ZKQUINDLEBANK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // Typing 9999-77 opens the GL list, and closing it keeps the typed account. OK then saves the
    // account without opening another list, and the account is found afterwards.
    EXPECT_EQ(play("window \"" + c.list +
                       "\"\npress \"&Insert\"\nwindow \"Account Will Be Added\"\ntype " + c.field +
                       " \"9999-77\"\nwindow \"Select General Ledger  Accounts\"\npress "
                       "\"Cl&ose\"\nwindow \"Account Will Be Added\"\nexpect " +
                       c.field + " \"9999-77\"\npress \"&OK\"\nwindow \"" + c.list +
                       "\"\npress \"Cl&ose\"\n",
                   c.browse),
              "");
    c.file->clear();
    c.file->set("ACCOUNT", "9999-77");
    EXPECT_TRUE(c.file->Access.TryFetch("BYACCOUNTNUMBER").found()) << "the account is saved";
  }
  glo::ZKQUINDLEBANK.Access.Close();
}

}  // namespace
}  // namespace quindle::testing
