#pragma once
// CriteriaForLastReconciliationReport and PrintLastReconciliationReport: a committed
// reconciliation reprinted from the history its commit left: the beginning balance stored for
// the account and reconciliation date, the cleared deposits, checks and adjustments, and the
// ending balance that follows. Always previewed; it changes no data.

#include <string>
#include <vector>

#include "common/report_run.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

struct LastReconModule {
  std::string ACCOUNTTOPRINT;
  rt::Date PERIODENDTOPRINT = 0;
  std::string PDFNAME;
};
LastReconModule& lastReconModule();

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

// Reads the reconciliation of `account` dated `reconDate` from CHECKRECBEGBAL and CHECKREC2.
ReconHistory readReconHistory(const std::string& account, rt::Date reconDate);

cmn::ReportRunOutcome runLastReconciliationReport();
void PrintLastReconciliationReport();
void CriteriaForLastReconciliationReport();

}  // namespace quindle
