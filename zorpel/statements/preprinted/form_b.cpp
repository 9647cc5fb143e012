// PrintStatementB: the form B statements of the run the statement criteria window set up in the
// statement module, previewed or printed onto pre-printed paper.
#include "zorpel/statements/preprinted/form_b_layout.h"
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

void printStatementB(StatementReportCall call) {
  StatementReportRequest request;
  request.procedureName = "PrintStatementB";
  request.layout = formBLayout();
  request.choices = std::move(call.choices);
  request.pdf = std::move(call.pdf);
  request.callerWritesDate = call.callerWritesDate;
  request.unfinished = call.unfinished;
  request.traits = formBTraits();
  request.offersPdf = false;
  request.textSaveName = "~ZORPEL.TXT";
  StatementFormPrinter printer(request.choices);
  runStatementReport(std::move(request), printer);
}

void PrintStatementB() { printStatementB({statementModule().snapshot()}); }

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTB, "PrintStatementB",
                     zorpel::PrintStatementB, "Statements", QEV_REPORT,
                     "Customer statements on form B");
