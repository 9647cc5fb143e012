// PrintStatementC: the form C statements of the run the statement criteria window (or, as a test
// print, the form C alignment window) set up in the statement module, previewed or printed onto
// pre-printed paper and shifted by the module's alignment offsets.
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/statements/preprinted/form_c_layout.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

StatementReportResult runStatementFormC(const StatementModule& choices, cmn::OutputPlan plan,
                                        LastStatementDate date) {
  rt::report::ReportLayout layout = formCLayout();
  alignFormC(layout, choices.ColLeft, choices.LineUp);
  StatementFormPrinter printer(choices);
  return runFormReport({.procedureName = "PrintStatementC",
                        .layout = std::move(layout),
                        .choices = choices,
                        .traits = formCTraits(),
                        .textSaveName = "~ZORPEL.TXT",
                        .offersPdf = false,
                        .plan = std::move(plan),
                        .date = date},
                       printer);
}

cmn::WorkOutcome PrintStatementC() {
  return runStatementReportFromModule(StatementReport::FormC);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTC, "PrintStatementC",
                     zorpel::PrintStatementC, "Statements", QEV_REPORT,
                     "Customer statements on form C",
                     "A/R Print Statements, with the choices made there");
