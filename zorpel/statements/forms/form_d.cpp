// PrintStatementD: the form D statements of the run the statement criteria window set up in the
// statement module, printed, previewed or written as a PDF file under REPORTS\AR.
#include "zorpel/statements/forms/form_d_layout.h"
#include "zorpel/statements/forms/form_d_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

void printStatementD(StatementReportCall call) {
  StatementReportRequest request;
  request.procedureName = "PrintStatementD";
  request.layout = formDLayout();
  request.choices = std::move(call.choices);
  request.pdf = std::move(call.pdf);
  request.callerWritesDate = call.callerWritesDate;
  request.unfinished = call.unfinished;
  request.traits = formDTraits();
  request.textSaveName = "~ZORPEL.TXT";
  request.pdfFolderAndStem = "REPORTS\\AR\\PRTSTATEMNT";
  FormDPrinter printer(request.choices);
  runStatementReport(std::move(request), printer);
}

void PrintStatementD() { printStatementD({statementModule().snapshot()}); }

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTD, "PrintStatementD", zorpel::PrintStatementD,
                     "Statements", QEV_REPORT,
                     "Customer statements on form D");
