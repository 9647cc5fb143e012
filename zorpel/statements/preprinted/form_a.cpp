// PrintStatementA: the form A statements of the run the statement criteria window set up in the
// statement module, previewed or printed onto pre-printed paper with a remittance stub.
#include "zorpel/statements/preprinted/form_a_layout.h"
#include "zorpel/statements/preprinted/form_a_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

void printStatementA(StatementReportCall call) {
  StatementReportRequest request;
  request.procedureName = "PrintStatementA";
  request.layout = formALayout();
  request.choices = std::move(call.choices);
  request.pdf = std::move(call.pdf);
  request.callerWritesDate = call.callerWritesDate;
  request.unfinished = call.unfinished;
  request.traits = formATraits();
  request.offersPdf = false;
  request.textSaveName = "~ZORPELM.TXT";
  FormAPrinter printer(request.choices);
  runStatementReport(std::move(request), printer);
}

void PrintStatementA() { printStatementA({statementModule().snapshot()}); }

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTA, "PrintStatementA",
                     zorpel::PrintStatementA, "Statements", QEV_REPORT,
                     "Customer statements on form A");
