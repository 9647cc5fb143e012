// Each bank report and add-on purge window refuses a payroll account to a user barred from
// payroll, blanks the account and stays open (the reconciliation, history purge, register and bank
// file windows have the same in their own tests).
#include "common/work_outcome.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_report_run.h"
#include "quindle/bankreports/cleared_report.h"
#include "quindle/bankreports/last_recon_report.h"
#include "quindle/bankreports/outstanding_report.h"
#include "quindle/quindle_test_support.h"

namespace quindle {
cmn::WorkOutcome CriteriaForOutstandingItemsReport();
cmn::WorkOutcome CriteriaForClearedTransactionsReport();
cmn::WorkOutcome CriteriaForLastReconciliationReport();
cmn::WorkOutcome CriteriaForClearedTransactionPurgeZK();
cmn::WorkOutcome CriteriaForItemInTransitPurgeZK();

namespace {

using testing::AddOnWindows;

class PayrollRefusal : public AddOnWindows {
 protected:
  void SetUp() override {
    AddOnWindows::SetUp();
    addBank("1020", "004417829956", "1");
    // The payroll account among the add-on's balances and the stored reconciliations.
    glo::ZKQUINDLEBANK.clear();
    glo::ZKQUINDLEBANK.ACCOUNT = "1020";
    ASSERT_EQ(glo::ZKQUINDLEBANK.Access.TryInsert(), 0);
    ASSERT_EQ(glo::CHECKRECBEGBAL.Access.Open(), 0);
    glo::CHECKRECBEGBAL.clear();
    glo::CHECKRECBEGBAL.BANKACCOUNT = "1020";
    glo::CHECKRECBEGBAL.RECONDATE = day(31);
    ASSERT_EQ(glo::CHECKRECBEGBAL.Access.TryInsert(), 0);
    glo::CHECKRECBEGBAL.Access.Close();
  }
  // The windows remember their entries while the library is loaded: the next test starts afresh.
  void TearDown() override {
    moduleVariables<OutstandingModule>().assign({});
    moduleVariables<ClearedModule>().assign({});
    moduleVariables<LastReconModule>().assign({});
    AddOnWindows::TearDown();
  }
};

TEST_F(PayrollRefusal, EveryBankReportAndAddOnWindowRefusesAPayrollAccount) {
  glo::GLO_LIMITCRPAYACCT = "Y";
  const std::string refusal =
      "answer \"This account includes Payroll, and security prevents you from reconciling "
      "Payroll.\" \"OK\"\n";
  struct Case {
    const char* name;
    cmn::WorkOutcome (*procedure)();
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
