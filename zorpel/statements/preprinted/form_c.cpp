// PrintStatementC: the form C statements of the run the statement criteria window (or, as a test
// print, the form C alignment window) set up in the statement module, previewed or printed onto
// pre-printed paper and shifted by the module's alignment offsets.
#include "zorpel/statements/preprinted/form_c_layout.h"
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

StatementReportResult runStatementFormC(const StatementModule& choices, cmn::OutputPlan plan, LastStatementDate date) {
  StatementReportRequest request;
  request.procedureName = "PrintStatementC";
  request.choices = choices;
  request.plan = std::move(plan);
  request.date = date;
  request.layout = formCLayout();
  alignFormC(request.layout, request.choices.ColLeft, request.choices.LineUp);
  request.traits = formCTraits();
  request.offersPdf = false;
  request.textSaveName = "~ZORPEL.TXT";
  StatementFormPrinter printer(request.choices);
  return runFormReport(std::move(request), printer);
}

void PrintStatementC() { runStatementReportFromModule(StatementReport::FormC); }

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTC, "PrintStatementC",
                     zorpel::PrintStatementC, "Statements", QEV_REPORT,
                     "Customer statements on form C");
