// Every control the bank reports' and the check register's printers set is in its layout: the
// handles resolve when the layout is built, so a misspelt name fails here and not in a user's run.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "quindle/bankfiles/bank_preview_report.h"
#include "quindle/bankreports/cleared_report.h"
#include "quindle/bankreports/last_recon_report.h"
#include "quindle/bankreports/outstanding_report.h"
#include "quindle/register/register_report_layout.h"

namespace quindle {
namespace {

using rt::report::ReportLayout;

TEST(BankReportLayouts, EveryControlAPrinterSetsResolves) {
  struct Case {
    const char* report;
    std::function<void()> resolve;
  };
  const Case cases[] = {
      {"check register", [] { RegisterControls{combinedRegisterLayout()}; }},
      {"cleared transactions", [] { ClearedControls{clearedLayout()}; }},
      {"previous reconciliation", [] { LastReconControls{lastReconLayout()}; }},
      {"items in transit", [] { OutstandingControls{outstandingLayout()}; }},
      {"bank file preview", [] { BankFilePreviewControls{bankFilePreviewLayout("Preview")}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    EXPECT_NO_THROW(c.resolve());
  }
}

TEST(BankReportLayouts, AHandleIsTheControlOfItsNameAndAMissingNameThrows) {
  const ReportLayout cleared = clearedLayout();
  const ClearedControls controls(cleared);
  EXPECT_EQ(cleared.control(controls.finalEnding).name, "LOC:FINALENDINGBALANCE");
  EXPECT_EQ(cleared.control(controls.ending).name, "LOC:ENDINGBALANCE");
  EXPECT_THROW(cleared.handle("final", "LOC:FINALENDINGBALANCES"), std::out_of_range);
}

}  // namespace
}  // namespace quindle
