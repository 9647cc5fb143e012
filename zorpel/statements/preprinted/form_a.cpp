// PrintStatementA: the form A statements of the run the statement criteria window set up in the
// statement module, previewed or printed onto pre-printed paper with a remittance stub.
#include "zorpel/statements/preprinted/form_a_layout.h"
#include "zorpel/statements/preprinted/form_a_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

StatementReportResult runStatementFormA(const StatementModule& choices, cmn::OutputPlan plan, LastStatementDate date) {
  StatementReportRequest request;
  request.procedureName = "PrintStatementA";
  request.layout = formALayout();
  request.choices = choices;
  request.plan = std::move(plan);
  request.date = date;
  request.traits = formATraits();
  request.offersPdf = false;
  request.textSaveName = "~ZORPELM.TXT";
  FormAPrinter printer(request.choices);
  return runFormReport(std::move(request), printer);
}

void PrintStatementA() { runStatementReportFromModule(StatementReport::FormA); }

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTA, "PrintStatementA",
                     zorpel::PrintStatementA, "Statements", QEV_REPORT,
                     "Customer statements on form A");
