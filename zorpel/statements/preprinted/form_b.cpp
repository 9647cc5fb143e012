// PrintStatementB: the form B statements of the run the statement criteria window set up in the
// statement module, previewed or printed onto pre-printed paper.
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/statements/preprinted/form_b_layout.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

StatementReportResult runStatementFormB(const StatementModule& choices, cmn::OutputPlan plan,
                                        LastStatementDate date) {
  StatementFormPrinter printer(choices);
  return runFormReport({.procedureName = "PrintStatementB",
                        .layout = formBLayout(),
                        .choices = choices,
                        .traits = formBTraits(),
                        .textSaveName = "~ZORPEL.TXT",
                        .offersPdf = false,
                        .plan = std::move(plan),
                        .date = date},
                       printer);
}

cmn::WorkOutcome PrintStatementB() {
  return runStatementReportFromModule(StatementReport::FormB);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTB, "PrintStatementB",
                     zorpel::PrintStatementB, "Statements", QEV_REPORT,
                     "Customer statements on form B",
                     "A/R Print Statements, with the choices made there");
