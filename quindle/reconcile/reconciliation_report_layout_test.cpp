// The reconciliation report's layout against its printer: every control the printer fills is in
// the band it prints with, each handle a control of its own.
#include "quindle/reconcile/reconciliation_report_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace quindle {
namespace {

TEST(ReconReportLayoutTest, EveryControlThePrinterFillsResolvesToAControlOfItsOwn) {
  const rt::report::ReportLayout layout = reconciliationReportLayout();
  ReconReportControls c;
  ASSERT_NO_THROW(c = ReconReportControls::resolve(layout));
  const ReconReportControls::Handle all[] = {c.company,
                                             c.heading,
                                             c.description,
                                             c.title,
                                             c.beginningBalance,
                                             c.depositDate,
                                             c.depositReference,
                                             c.depositAmount,
                                             c.totalDeposits,
                                             c.checkNumber,
                                             c.checkDate,
                                             c.checkPayee,
                                             c.checkAmount,
                                             c.totalChecks,
                                             c.adjustmentDate,
                                             c.adjustmentMonth,
                                             c.adjustmentDescription,
                                             c.adjustmentOffset,
                                             c.adjustmentAmount,
                                             c.totalAdjust,
                                             c.endingBalance};
  std::set<std::pair<int, int>> distinct;
  for (const auto& h : all) distinct.insert({h.band, h.control});
  EXPECT_EQ(distinct.size(), std::size(all));
}

}  // namespace
}  // namespace quindle
