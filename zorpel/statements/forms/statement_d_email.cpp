// PrintStatementDForEmail: the form D statement of the one customer the statement e-mail run
// names in the e-mail module, previewed or written as a PDF file under the name the run gives.
// A customer who gets no statement is marked skipped in the run's queue buffer.
#include "zorpel/statements/forms/form_d_layout.h"
#include "zorpel/statements/forms/form_d_printer.h"
#include "zorpel/statements/forms/statement_d_email_module.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

// Form D for one customer: a dropped customer is marked skipped; the open-item view problem
// is not reported.
class EmailFormDPrinter : public FormDPrinter {
 public:
  explicit EmailFormDPrinter(const StatementModule& choices) : FormDPrinter(choices) {
    setReportsOpenItemProblem(false);
  }
  void customerDropped(const StatementCustomer&, bool) override { emailStatementModule().markSkipped(); }
};

}  // namespace

void PrintStatementDForEmail() {
  const EmailStatementModule vars = emailStatementModule().snapshot();
  StatementReportRequest request;
  request.procedureName = "PrintStatementDForEmail";
  request.layout = formDLayout(emailFormDVariant());
  request.choices = vars.statement;
  request.traits = emailTraits(vars.CustToPrint);
  request.textSaveName = "~ZORPEL.TXT";
  request.showPdfDone = false;
  // A PDF run for a customer who gets no statement ends quietly: the e-mail run loops over many
  // customers and reads the skipped mark instead of a message. No file is written for him.
  request.quietWithoutStatements = true;
  EmailFormDPrinter printer(request.choices);
  runStatementReport(std::move(request), printer);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTDFOREMAIL, "PrintStatementDForEmail",
                     zorpel::PrintStatementDForEmail, "Statements", QEV_REPORT,
                     "One customer's form D statement for e-mail");
