#pragma once
// The reconciliation report (PrintReconciliationReport): the beginning balance, the cleared
// deposits and other transactions, the cleared checks (as negative amounts), the adjustments and
// the ending balance of the reconciliation being committed, always previewed, with "Create PDF
// on Exit" writing a copy under REPORTS\CR. It reads the account's rows of the work file and of
// the adjustments (or, after a commit, what the commit read of them) and the bank account, and
// writes nothing.
//
// The work windows run it directly (runReconciliationReport) with their choices and a plan; the
// exported procedure is a thin adapter that takes the choices from the recon module.
// Thread-safety: runs on the caller's thread with its record buffers.

#include <optional>
#include <string>
#include <vector>

#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "quindle/reconcile/recon_module.h"
#include "quindle/reconcile/work_rows.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

// What the report prints, section by section.
struct ReconReportBody {
  struct Deposit {
    rt::Date date = 0;
    std::string reference;
    rt::Decimal amount;
  };
  struct Check {
    uint32_t number = 0;
    rt::Date date = 0;
    std::string payee;   // payee code, " - ", payee name
    rt::Decimal amount;  // negative: a check lowers the balance
  };
  struct Adjustment {
    rt::Date date = 0;
    unsigned postMonth = 0;
    std::string description, offset;
    rt::Decimal amount;  // the increase less the decrease (adjustmentChange)
  };
  std::string title;  // "Beginning Balance For Account <account>:"
  rt::Decimal beginningBalance;
  std::vector<Deposit> deposits;
  std::vector<Check> checks;
  bool adjustmentHeading = false;  // only when the adjustment totals are not both 0
  std::vector<Adjustment> adjustments;
  rt::Decimal totalDeposits, totalChecks, totalAdjust, endingBalance;
};

// The body of a reconciliation: every one of `checks` (listed by number and date) and `deposits`
// (deposits and other transactions, listed by date) with its amount, and every adjustment (in row
// number order, each as the change it makes to the cash account, adjustmentChange); the totals
// are the sums of the lines.
ReconReportBody reconciliationReportBody(
    const std::string& account, const rt::Decimal& beginningBalance, const rt::Decimal& increaseAdj,
    const rt::Decimal& decreaseAdj, const std::vector<WorkRow>& checks,
    const std::vector<WorkRow>& deposits, const std::vector<WorkAdjustment>& adjustments);

// Reads the account's cleared rows of the work file (the check rows among them as checks, the
// deposit rows as deposits, by the rule of work_rows.h) and its adjustments into the body.
ReconReportBody collectReconciliationReport(const std::string& account,
                                            const rt::Decimal& beginningBalance,
                                            const rt::Decimal& increaseAdj,
                                            const rt::Decimal& decreaseAdj);

// Where the report's PDF copy is named: the folder under the data folder and the file stem.
inline constexpr const char* kReconReportPdfStem = "REPORTS\\CR\\RECONCILIAT";

// What one run prints.
struct ReconReportChoices {
  std::string account;                   // MOD:AccountToRec: the cash account reconciled
  rt::Date periodEnd = 0;                // MOD:PeriodEnd, in the page header
  rt::Decimal increaseAdj, decreaseAdj;  // MOD:IncreaseAdj, MOD:DecreaseAdj: the adjustment heading
  // The body a commit read (from the balance the reconciliation started from) before it emptied
  // the work files; without it the report reads the work files now, from the account's
  // CRB:BEGINNINGBALANCE.
  std::optional<ReconReportBody> committed;

  // The choices the recon module's variables hold.
  static ReconReportChoices fromModule(const ReconModule& module);
};

// Runs the report to the plan's output (the work windows and the adapter preview it, offering the
// plan's PDF as "Create PDF on Exit"); items in the result: the deposit, check and adjustment
// lines printed.
cmn::ReportResult runReconciliationReport(const ReconReportChoices& choices, cmn::OutputPlan plan);

// The exported procedure: the report of the recon module's reconciliation, previewed, its PDF copy
// named when the run starts; the file written goes into MOD:PDFFileName. Without an account in the
// module it reports the saved reconciliation a work window would take up (claimFirstSaved), which
// a user barred from payroll is refused as the window refuses it.
cmn::WorkOutcome PrintReconciliationReport();

}  // namespace quindle
