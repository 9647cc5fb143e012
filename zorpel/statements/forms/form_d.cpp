// PrintStatementD: the form D statements of the run the statement criteria window set up in the
// statement module, printed, previewed or written as a PDF file under REPORTS\AR.
#include "zorpel/statements/forms/form_d_layout.h"
#include "zorpel/statements/forms/form_d_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

StatementReportResult runStatementFormD(const StatementModule& choices, cmn::OutputPlan plan, LastStatementDate date) {
  StatementReportRequest request;
  request.procedureName = "PrintStatementD";
  request.layout = formDLayout();
  request.choices = choices;
  request.plan = std::move(plan);
  request.date = date;
  request.traits = formDTraits();
  request.textSaveName = "~ZORPEL.TXT";
  FormDPrinter printer(request.choices);
  return runFormReport(std::move(request), printer);
}

void PrintStatementD() { runStatementReportFromModule(StatementReport::FormD); }

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTD, "PrintStatementD", zorpel::PrintStatementD,
                     "Statements", QEV_REPORT,
                     "Customer statements on form D");
