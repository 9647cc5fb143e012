// The period dialog under scripts: its messages, the year filled from the date, the answers it
// leaves in the recon module, the period lookup, and the explanation on its own thread.
#include "quindle/quindle_test_support.h"
#include "quindle/reconcile/recon_module.h"
#include "runtime/core/clock.h"
#include "runtime/ui/accept_loop.h"

namespace quindle::testing {
namespace {

// Before each test the clock is fixed at April 15, 2024, and the module's period answers are
// cleared, so no test sees what another left behind.
class PeriodDialog : public BankWindows {
 protected:
  void SetUp() override {
    BankWindows::SetUp();
    // The fixed date is why an empty Period Ending Date turns into "04/15/2024" in the first test.
    rt::setFixedNow(rt::makeDate(4, 15, 2024));
    reconModule().update([](ReconModule& m) {
      m.PeriodEnd = 0;
      m.StatementPeriod.clear();
      m.StatementYear.clear();
      // The stored "N" is the reason the scripts' expectation of "Y" on opening shows that the
      // dialog sets the previous-year question itself.
      m.InclPY = "N";
      // A blank is neither 'Y' nor 'N', so the checks below show which answer the dialog itself
      // wrote.
      m.PeriodAnswer = ' ';
    });
  }
  void TearDown() override {
    // Clearing the fixed date keeps it from reaching tests outside this fixture.
    rt::clearFixedNow();
    BankWindows::TearDown();
  }
  // Reads the module after the script has ended, as the dialog left it.
  static ReconModule module() { return reconModule().snapshot(); }
};

// Trace: an empty date is refused, then filled with today. "03/31/2024" fills the empty year with
// 2024. Once the user types 2023, the later date "02/29/2024" leaves the year at 2023. OK answers
// 'Y'.
TEST_F(PeriodDialog, AnEmptyDateBecomesTodayAndTheYearFollowsTheDate) {
  EXPECT_EQ(play(R"(window "Check Reconciliation"
expect ?MOD:InclPY "Y"
type ?MOD:PeriodEnd ""
answer "Period Ending Date Is Required." "OK"
expect ?MOD:PeriodEnd "04/15/2024"
type ?MOD:PeriodEnd "03/31/2024"
expect ?MOD:StatementYear "2024"
type ?MOD:StatementYear "2023"
type ?MOD:PeriodEnd "02/29/2024"
expect ?MOD:StatementYear "2023"
choose ?MOD:InclPY "N"
press "&OK"
)",
                 GetReconciliationDate),
            "");
  const ReconModule m = module();
  EXPECT_EQ(m.PeriodAnswer, 'Y');
  EXPECT_EQ(m.PeriodEnd, rt::makeDate(2, 29, 2024));
  EXPECT_EQ(m.StatementYear, "2023");
  EXPECT_EQ(m.InclPY, "N");
  // Opened again: the previous-year question starts at "Y" once more.
  EXPECT_EQ(play("window \"Check Reconciliation\"\nexpect ?MOD:InclPY \"Y\"\npress \"&Cancel\"\n",
                 GetReconciliationDate),
            "");
  // Cancel leaves the answer 'N'.
  EXPECT_EQ(module().PeriodAnswer, 'N');
}

TEST_F(PeriodDialog, OkWithoutADateWarnsAndClosingWithoutOneAnswersNo) {
  EXPECT_EQ(play(R"(window "Check Reconciliation"
press "&OK"
answer "You Must Enter A Period Ending Date" "OK"
close
)",
                 GetReconciliationDate),
            "");
  EXPECT_EQ(module().PeriodAnswer, 'N');
}

// Typing "07" brings up the period browse, and row 3 of control 5 puts "03" back in the field. The
// later "02" is taken with no browse, and OK stores it.
TEST_F(PeriodDialog, TheStatementPeriodIsLookedUpInThePeriodList) {
  EXPECT_EQ(play(R"(window "Check Reconciliation"
type ?MOD:PeriodEnd "03/31/2024"
type ?MOD:StatementPeriod "07"
window "Browse Statement Periods"
row #5 3
press "&Select"
window "Check Reconciliation"
expect ?MOD:StatementPeriod "03"
type ?MOD:StatementPeriod "02"
press "&OK"
)",
                 GetReconciliationDate),
            "");
  EXPECT_EQ(module().StatementPeriod, "02");
}

// Each press of control 7 opens a description window of its own, so two windows are waiting to be
// closed before the dialog is cancelled.
TEST_F(PeriodDialog, TheExplanationOpensOnAThreadOfItsOwnEachTimeItIsAsked) {
  EXPECT_EQ(play(R"(window "Check Reconciliation"
press #7
press #7
window "Period Reconciliation Description"
press "Cl&ose"
window "Period Reconciliation Description"
press "Cl&ose"
window "Check Reconciliation"
press "&Cancel"
)",
                 [] {
                   const cmn::WorkOutcome outcome = GetReconciliationDate();
                   // Waiting for the started procedures keeps the test running until both
                   // explanation threads have closed their windows.
                   rt::ui::joinStartedProcedures();
                   return outcome;
                 }),
            "");
}

}  // namespace
}  // namespace quindle::testing
