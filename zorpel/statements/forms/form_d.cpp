// PrintStatementD: the form D statements of the run the statement criteria window set up in the
// statement module, printed, previewed or written as a PDF file under REPORTS\AR.
#include "zorpel/statements/forms/form_d_layout.h"
#include "zorpel/statements/forms/form_d_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

StatementReportResult runStatementFormD(const StatementModule& choices, cmn::OutputPlan plan,
                                        LastStatementDate date) {
  FormDPrinter printer(choices);
  return runFormReport({.procedureName = "PrintStatementD",
                        .layout = formDLayout(),
                        .choices = choices,
                        .traits = formDTraits(),
                        .textSaveName = "~ZORPEL.TXT",
                        .plan = std::move(plan),
                        .date = date},
                       printer);
}

cmn::WorkOutcome PrintStatementD() {
  return runStatementReportFromModule(StatementReport::FormD);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTD, "PrintStatementD",
                     zorpel::PrintStatementD, "Statements", QEV_REPORT,
                     "Customer statements on form D",
                     "A/R Print Statements, with the choices made there");
