// The exported reconciliation procedures: the two work windows (one of either kind open at a
// time) and the reconciliation report.
#include "common/procedure_table.h"
#include "globaldata/globals.h"
#include "quindle/quindle_frame.h"
#include "quindle/reconcile/recon_module.h"
#include "quindle/reconcile/recon_window.h"
#include "quindle/reconcile/reconciliation_report.h"
#include "runtime/core/message_box.h"

namespace quindle {

namespace {

// The work file and the module's variables are one for the library: a second window of either
// kind is refused before it touches them.
cmn::WorkOutcome runReconciliation(ReconKind kind) {
  const cmn::RunningClaim running(reconModule());
  if (!running.held()) {
    rt::message("Cannot Run More Than One Reconciliation At A Time.", "Invalid",
                rt::Icon::Exclamation, rt::Button::Ok);
    glo::GLOBALRESPONSE = 2;
    return cmn::WorkOutcome::failed("another reconciliation is running", true);
  }
  ReconciliationWindow window(kind);
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace

cmn::WorkOutcome CriteriaForCheckReconciliation() {
  return runReconciliation(ReconKind::Tagging);
}
cmn::WorkOutcome CriteriaForCheckRecUsingClearedDate() {
  return runReconciliation(ReconKind::ClearedDate);
}

}  // namespace quindle

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORCHECKRECONCILIATION,
                     "CriteriaForCheckReconciliation", quindle::CriteriaForCheckReconciliation,
                     quindle::kBankArea, QEV_WINDOW, "Account Reconciliation");
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORCHECKRECUSINGCLEAREDDATE,
                     "CriteriaForCheckRecUsingClearedDate",
                     quindle::CriteriaForCheckRecUsingClearedDate, quindle::kBankArea, QEV_WINDOW,
                     "Account Reconciliation Using Cleared Dates");
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTRECONCILIATIONREPORT,
                     "PrintReconciliationReport", quindle::PrintReconciliationReport,
                     quindle::kBankArea, QEV_REPORT,
                     "The reconciliation just made, with its balances",
                     "OK in Account Reconciliation or Account Reconciliation Using Cleared Dates, "
                     "for the reconciliation committed there");
