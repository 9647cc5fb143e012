#pragma once
// The layout of the reconciliation report: a page header and ten detail bands, from the
// beginning balance through the cleared deposits, checks and adjustments to the ending balance,
// and the handles of the controls its printer fills.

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

// A fresh layout. Thread-safety: a pure function.
rt::report::ReportLayout reconciliationReportLayout();

// The controls the report's printer fills, resolved from the layout once, when it is built.
// Thread-safety: a value type.
struct ReconReportControls {
  using Handle = rt::report::ControlHandle;
  Handle company, heading, description;                                 // page header
  Handle title, beginningBalance;                                       // 1
  Handle depositDate, depositReference, depositAmount, totalDeposits;   // 2, 3
  Handle checkNumber, checkDate, checkPayee, checkAmount, totalChecks;  // 5, 6
  Handle adjustmentDate, adjustmentMonth, adjustmentDescription, adjustmentOffset,
      adjustmentAmount;               // 8
  Handle totalAdjust, endingBalance;  // 9, 10

  // Throws std::out_of_range naming a control the layout lacks.
  static ReconReportControls resolve(const rt::report::ReportLayout& layout);
};

}  // namespace quindle
