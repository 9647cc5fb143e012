// PrintPreliminaryStatement: the review copy of the statements a run would send, printed,
// previewed or written as a PDF file under REPORTS\AR. It never changes the company record.
#include "zorpel/statements/forms/preliminary_statement_layout.h"
#include "zorpel/statements/forms/preliminary_statement_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

StatementReportResult runPreliminaryStatementReport(const StatementModule& choices,
                                                    cmn::OutputPlan plan, LastStatementDate date) {
  PreliminaryStatementPrinter printer(choices);
  return runFormReport({.procedureName = "PrintPreliminaryStatement",
                        .layout = preliminaryStatementLayout(),
                        .choices = choices,
                        .traits = preliminaryTraits(),
                        .textSaveName = "~ARPRESTM.TXT",
                        .plan = std::move(plan),
                        .date = date},
                       printer);
}

cmn::WorkOutcome PrintPreliminaryStatement() {
  return runStatementReportFromModule(StatementReport::Preliminary);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTPRELIMINARYSTATEMENT,
                     "PrintPreliminaryStatement", zorpel::PrintPreliminaryStatement, "Statements",
                     QEV_REPORT, "Preliminary statement report",
                     "A/R Print Preliminary Statements, with the choices made there");
