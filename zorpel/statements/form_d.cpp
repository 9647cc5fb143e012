// PrintStatementD: the form D statements of the run the statement criteria window set up in the
// statement module, printed, previewed or written as a PDF file under REPORTS\AR.
#include "zorpel/statements/form_d_layout.h"
#include "zorpel/statements/form_d_printer.h"
#include "zorpel/statements/statement_reports.h"
#include "zorpel/statements/zorpel_frame.h"

namespace zorpel {

void PrintStatementD() {
  StatementReportRequest request;
  request.procedureName = "PrintStatementD";
  request.layout = formDLayout();
  request.choices = statementModule().snapshot();
  request.traits = formDTraits();
  request.textSaveName = "~ZORPEL.TXT";
  request.pdfFolderAndStem = "REPORTS\\AR\\PRTSTATEMNT";
  FormDPrinter printer(request.choices);
  runStatementReport(request, printer);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTD, "PrintStatementD", zorpel::PrintStatementD,
                     "Statements", QEV_REPORT,
                     "Customer statements on form D");
