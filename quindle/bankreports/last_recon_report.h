#pragma once
// CriteriaForLastReconciliationReport and PrintLastReconciliationReport: a committed
// reconciliation reprinted from the history its commit left: the beginning balance stored for
// the account and reconciliation date, the cleared deposits, checks and adjustments, and the
// ending balance that follows. Always previewed; it changes no data.

#include <string>
#include <vector>

#include "common/module_variables.h"
#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "quindle/report_controls.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/report/report_layout.h"

namespace quindle {

inline constexpr const char* kLastReconPdfStem = "REPORTS\\CR\\RECONCILIAT";

// What one reprint shows: the account and the reconciliation's date.
struct LastReconChoices {
  std::string account;
  rt::Date periodEnd = 0;
};

// The window's variables, kept while the library is loaded; PrintLastReconciliationReport runs
// on them.
struct LastReconModule {
  std::string ACCOUNTTOPRINT;
  rt::Date PERIODENDTOPRINT = 0;
  std::string PDFNAME;
  LastReconChoices choices() const { return {ACCOUNTTOPRINT, PERIODENDTOPRINT}; }
};

struct ReconLine {
  rt::Date date = 0;
  uint32_t checkNo = 0;
  int postMonth = 0;
  std::string text;    // reference, payee ("code - name") or adjustment description
  std::string offset;  // adjustments
  rt::Decimal amount;  // as printed (checks negative)
};

struct ReconHistory {
  rt::Decimal beginning;
  std::vector<ReconLine> deposits, checks, adjustments;
  rt::Decimal totalDeposits, totalChecks, totalAdjustments;
  rt::Decimal ending() const { return beginning + totalAdjustments + totalDeposits + totalChecks; }
};

// The report's layout, and the controls its printer sets beyond the shared lines.
rt::report::ReportLayout lastReconLayout();
struct LastReconControls : layout::ClearedLineControls {
  explicit LastReconControls(const rt::report::ReportLayout& layout);
  rt::report::ControlHandle reportTitle, beginning;
};

// Reads the reconciliation of `account` dated `reconDate` from CHECKRECBEGBAL and CHECKREC2.
ReconHistory readReconHistory(const std::string& account, rt::Date reconDate);

// Always previewed, whatever the plan's choice; the plan's PDF is offered as "Create PDF on Exit".
// items: the deposits, checks and adjustments listed.
cmn::ReportResult runLastReconciliationReport(const LastReconChoices& choices,
                                              cmn::OutputPlan plan);
cmn::WorkOutcome PrintLastReconciliationReport();
cmn::WorkOutcome CriteriaForLastReconciliationReport();

}  // namespace quindle
