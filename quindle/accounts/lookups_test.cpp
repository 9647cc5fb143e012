// The select lists of the bank windows: each answers 1 with the chosen row in its record buffer,
// or 2 when closed; locators and tabs choose the order.
#include "quindle/quindle_test_support.h"

namespace quindle::testing {
namespace {

// Each case runs a list with request 4 and checks the response. Row 2 in account order is 1010,
// and "key #6 P" in description order lands on 1010. Typing 02/15/2024 in the date locator selects
// the 2/29/2024 reconciliation, and keys 0 then 2 locate period "02".
TEST_F(BankWindows, SelectListsAnswerOneWithTheChosenRowOrTwoWhenClosed) {
  struct Case {
    cmn::WorkOutcome (*proc)();
    const char* script;
    int response;
    const char* file;  // where the chosen row is left
    const char* field;
    std::string chosen;
  };
  const Case cases[] = {
      {SelectGL02inCheckRec,
       "window \"Select General Ledger  Accounts\"\nrow #6 2\npress \"&Select\"\n", 1, "GL02",
       "ACCOUNTNUMBER", "1010"},
      {SelectGL02inCheckRec,
       "window \"Select General Ledger  Accounts\"\ntab \"D&escription\"\nrow #6 1\npress "
       "\"&Select\"\n",
       1, "GL02", "ACCOUNTNUMBER", "2000"},
      {SelectGL02inCheckRec, "window \"Select General Ledger  Accounts\"\npress \"Cl&ose\"\n", 2,
       "", "", ""},
      {SelectBankAccountinQuindle, "window \"Select Bank Account\"\nrow #6 2\npress \"&Select\"\n",
       1, "CHECKRECBANK", "ACCOUNT", "1010"},
      {SelectBankAccountinQuindle,
       "window \"Select Bank Account\"\ntab \"&Description\"\nkey #6 P\npress \"&Select\"\n", 1,
       "CHECKRECBANK", "ACCOUNT", "1010"},
      {SelectBankAccountinQuindle, "window \"Select Bank Account\"\npress \"Cl&ose\"\n", 2, "", "",
       ""},
      {BrowseBankReconciliations, "window \"Bank Reconciliations\"\nrow #6 3\npress \"&Select\"\n",
       1, "CHECKRECBEGBAL", "BANKACCOUNT", "1010"},
      {BrowseBankReconciliations,
       "window \"Bank Reconciliations\"\ntab \"&Reconciliation Date\"\ntype #5 "
       "\"02/15/2024\"\npress \"&Select\"\n",
       1, "CHECKRECBEGBAL", "RECONDATE", std::to_string(rt::makeDate(2, 29, 2024))},
      {BrowseBankReconciliations, "window \"Bank Reconciliations\"\npress \"Cl&ose\"\n", 2, "", "",
       ""},
      {BrowsePeriodsinQuindleForZKMod,
       "window \"Browse Statement Periods\"\nkey #5 0\nkey #5 2\npress \"&Select\"\n", 1,
       "ZKQUINDLEPERIODS", "Period", "02"},
      {BrowsePeriodsinQuindleForZKMod, "window \"Browse Statement Periods\"\npress \"Cl&ose\"\n", 2,
       "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The buffers are cleared so that a row left behind by an earlier case cannot satisfy the
    // check.
    glo::GL02.clear();
    glo::CHECKRECBANK.clear();
    glo::CHECKRECBEGBAL.clear();
    glo::ZKQUINDLEPERIODS.clear();
    EXPECT_EQ(play(c.script, c.proc, 4), "");
    EXPECT_EQ(glo::GLOBALRESPONSE, c.response);
    if (c.response == 1) {
      // The record is found by file name, and its field is clipped before being compared.
      EXPECT_EQ(rt::clip(glo::fileObject(c.file)->get(c.field).toString()), c.chosen);
    }
  }
}

// With request 0, closing the GL list still answers 1. With request 4 the periods list hides
// Insert, so pressing it reports "hidden". The bank list selects under request 0.
TEST_F(BankWindows, ListsOpenedForAnotherRequestCloseWithOneAndHideWhatTheyCannotDo) {
  EXPECT_EQ(play("window \"Select General Ledger  Accounts\"\npress \"Cl&ose\"\n",
                 SelectGL02inCheckRec, 0),
            "");
  EXPECT_EQ(glo::GLOBALRESPONSE, 1);
  const std::string hidden = play("window \"Browse Statement Periods\"\npress \"&Insert\"\n",
                                  BrowsePeriodsinQuindleForZKMod, 4);
  EXPECT_NE(hidden.find("hidden"), std::string::npos) << hidden;
  // The bank account list's Select button is there whatever the request.
  EXPECT_EQ(play("window \"Select Bank Account\"\nrow #6 1\npress \"&Select\"\n",
                 SelectBankAccountinQuindle, 0),
            "");
}

}  // namespace
}  // namespace quindle::testing
