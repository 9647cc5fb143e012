#pragma once
// The layout of the reconciliation report: a page header and ten detail bands, from the
// beginning balance through the cleared deposits, checks and adjustments to the ending balance.
// Thread-safety: a pure function returning a fresh layout.

#include "runtime/report/report_layout.h"

namespace quindle {

namespace recon_report {
inline constexpr const char* kHeader = "PageHeader";
inline constexpr const char* kBeginning = "Beginning";          // 1: balance and deposit heading
inline constexpr const char* kDeposit = "Deposit";              // 2: one cleared deposit
inline constexpr const char* kDepositTotal = "DepositTotal";    // 3
inline constexpr const char* kCheckHeading = "CheckHeading";    // 4
inline constexpr const char* kCheck = "Check";                  // 5: one cleared check
inline constexpr const char* kCheckTotal = "CheckTotal";        // 6
inline constexpr const char* kAdjustHeading = "AdjustHeading";  // 7: only with adjustment totals
inline constexpr const char* kAdjustment = "Adjustment";        // 8: one adjustment
inline constexpr const char* kAdjustTotal = "AdjustTotal";      // 9
inline constexpr const char* kEnding = "Ending";                // 10
}  // namespace recon_report

rt::report::ReportLayout reconciliationReportLayout();

}  // namespace quindle
