// PrintPreliminaryStatement: the review copy of the statements a run would send, printed,
// previewed or written as a PDF file under REPORTS\AR. It never changes the company record.
#include "zorpel/statements/forms/preliminary_statement_layout.h"
#include "zorpel/statements/forms/preliminary_statement_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

void printPreliminaryStatement(StatementReportCall call) {
  StatementReportRequest request;
  request.procedureName = "PrintPreliminaryStatement";
  request.layout = preliminaryStatementLayout();
  request.choices = std::move(call.choices);
  request.pdf = std::move(call.pdf);
  request.callerWritesDate = call.callerWritesDate;
  request.unfinished = call.unfinished;
  request.traits = preliminaryTraits();
  request.textSaveName = "~ARPRESTM.TXT";
  request.pdfFolderAndStem = "REPORTS\\AR\\PRELIMSTATE";
  PreliminaryStatementPrinter printer(request.choices);
  runStatementReport(std::move(request), printer);
}

void PrintPreliminaryStatement() { printPreliminaryStatement({statementModule().snapshot()}); }

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTPRELIMINARYSTATEMENT, "PrintPreliminaryStatement",
                     zorpel::PrintPreliminaryStatement, "Statements", QEV_REPORT,
                     "Preliminary statement report");
