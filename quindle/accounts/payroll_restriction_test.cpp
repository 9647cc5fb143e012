// The payroll restriction: the one decision for every user and account, and each bank window
// that takes an account refusing a payroll account to a barred user (the reconciliation, purge,
// register and bank file windows have their own tests of it).
#include "quindle/accounts/payroll_restriction.h"

#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/quindle_test_support.h"

namespace quindle {
// Declared here so that the case table can take their addresses.
void CriteriaForOutstandingItemsReport();
void CriteriaForClearedTransactionsReport();
void CriteriaForLastReconciliationReport();
void CriteriaForClearedTransactionPurgeZK();
void CriteriaForItemInTransitPurgeZK();

namespace {

using testing::AddOnWindows;

// Account 1020 is added with its payroll flag "1" and 1030 with a blank flag, which counts as off.
// 1020 also gets add-on balances and one stored reconciliation.
class PayrollRestriction : public AddOnWindows {
 protected:
  void SetUp() override {
    AddOnWindows::SetUp();
    addBank("1020", "004417829956", "1");
    addBank("1030", "004417829957", " ");
    // The payroll account among the add-on's balances and the stored reconciliations.
    glo::ZKQUINDLEBANK.clear();
    glo::ZKQUINDLEBANK.ACCOUNT = "1020";
    ASSERT_EQ(glo::ZKQUINDLEBANK.Access.TryInsert(), 0);
    // CHECKRECBEGBAL is opened only for the insert and is closed again afterwards.
    ASSERT_EQ(glo::CHECKRECBEGBAL.Access.Open(), 0);
    glo::CHECKRECBEGBAL.clear();
    glo::CHECKRECBEGBAL.BANKACCOUNT = "1020";
    glo::CHECKRECBEGBAL.RECONDATE = day(31);
    ASSERT_EQ(glo::CHECKRECBEGBAL.Access.TryInsert(), 0);
    glo::CHECKRECBEGBAL.Access.Close();
  }
};

// Only limit "Y" with account 1020 is refused. Blank, "N" and lowercase "y" limits, the blank-flag
// account 1030 and the unknown account 9999 are all allowed.
TEST_F(PayrollRestriction, OnlyABarredUserIsRefusedAndOnlyForAPayrollAccount) {
  struct Case {
    const char* limit;
    const char* account;
    bool may;
  } cases[] = {
      {"", "1010", true},  {"", "1020", true},   {"N", "1020", true}, {"y", "1020", true},
      {"Y", "1010", true}, {"Y", "1020", false}, {"Y", "1030", true}, {"Y", "9999", true},
  };
  for (const Case& c : cases) {
    glo::GLO_LIMITCRPAYACCT = c.limit;
    EXPECT_EQ(mayUseAccount(c.account), c.may) << "limit '" << c.limit << "', " << c.account;
  }
}

// In each window, 1020 is typed and the action is pressed. The refusal must appear, the account
// entry must then be empty, and Cancel closes the window.
TEST_F(PayrollRestriction, EveryBankReportAndAddOnWindowRefusesAPayrollAccount) {
  glo::GLO_LIMITCRPAYACCT = "Y";
  const std::string refusal =
      "answer \"This account includes Payroll, and security prevents you from reconciling "
      "Payroll.\" \"OK\"\n";
  struct Case {
    const char* name;
    void (*procedure)();
    std::string before, press, account;
  } cases[] = {
      {"items in transit", CriteriaForOutstandingItemsReport,
       "window \"Items in Transit Report\"\ntype ?MOD:ACCOUNTTOPRINT \"1020\"\n"
       "type ?MOD:PERIODEND \"03/31/2024\"\n",
       "press \"&OK\"\n", "?MOD:ACCOUNTTOPRINT"},
      {"cleared transactions", CriteriaForClearedTransactionsReport,
       "window \"Cleared Transactions Report\"\ntype ?MOD:RPTPERIOD \"03\"\n"
       "type ?MOD:RPTYEAR \"2024\"\ntype ?MOD:BANKACCOUNT \"1020\"\n",
       "press \" P&DF\"\n", "?MOD:BANKACCOUNT"},
      {"previous reconciliation", CriteriaForLastReconciliationReport,
       "window \"Criteria For Previous Reconciliation Report\"\n"
       "type ?MOD:ACCOUNTTOPRINT \"1020\"\n",
       "press \"&OK\"\n", "?MOD:ACCOUNTTOPRINT"},
      {"cleared transactions purge", CriteriaForClearedTransactionPurgeZK,
       "window \"Purge Cleared Transactions\"\ntype ?LOC:ACCOUNT \"1020\"\n"
       "type ?LOC:PERIOD \"03\"\ntype ?LOC:YEAR \"2024\"\n",
       "press \"&Purge\"\n", "?LOC:ACCOUNT"},
      {"items in transit purge", CriteriaForItemInTransitPurgeZK,
       "window \"Purge Saved Items In Transit\"\ntype ?LOC:ACCOUNT \"1020\"\n"
       "type ?LOC:PERIOD \"03\"\ntype ?LOC:YEAR \"2024\"\n",
       "press \"&Purge\"\n", "?LOC:ACCOUNT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        play(c.before + c.press + refusal + "expect " + c.account + " \"\"\npress \"&Cancel\"\n",
             c.procedure),
        "");
  }
}

}  // namespace
}  // namespace quindle
