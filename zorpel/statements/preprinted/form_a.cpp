// PrintStatementA: the form A statements of the run the statement criteria window set up in the
// statement module, previewed or printed onto pre-printed paper with a remittance stub.
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/statements/preprinted/form_a_layout.h"
#include "zorpel/statements/preprinted/form_a_printer.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

StatementReportResult runStatementFormA(const StatementModule& choices, cmn::OutputPlan plan,
                                        LastStatementDate date) {
  FormAPrinter printer(choices);
  return runFormReport({.procedureName = "PrintStatementA",
                        .layout = formALayout(),
                        .choices = choices,
                        .traits = formATraits(),
                        .textSaveName = "~ZORPELM.TXT",
                        .offersPdf = false,
                        .plan = std::move(plan),
                        .date = date},
                       printer);
}

cmn::WorkOutcome PrintStatementA() {
  return runStatementReportFromModule(StatementReport::FormA);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTA, "PrintStatementA",
                     zorpel::PrintStatementA, "Statements", QEV_REPORT,
                     "Customer statements on form A",
                     "A/R Print Statements, with the choices made there");
