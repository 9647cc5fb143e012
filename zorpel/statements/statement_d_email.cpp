// PrintStatementDForEmail: the form D statement of the one customer the statement e-mail run
// names in the e-mail module, previewed or written as a PDF file under the name the run gives.
// A customer who gets no statement is marked skipped in the run's queue buffer.
#include "globaldata/globals.h"
#include "zorpel/statements/form_d_layout.h"
#include "zorpel/statements/form_d_printer.h"
#include "zorpel/statements/statement_d_email_module.h"
#include "zorpel/statements/statement_reports.h"
#include "zorpel/statements/statement_view_source.h"
#include "zorpel/statements/zorpel_frame.h"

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

// Reads the customer's statement without printing, to learn whether he gets one.
class ProbePrinter : public StatementPrinter {
 public:
  void notice(const StatementNotice&) override {}
  void printLine(const PrintedLine&) override {}
  void printMessageBlock(const TextBlock&) override {}
  void printTotals(const CustomerStatement&) override {}
  void endStatement() override {}
};

struct Probe {
  long customersRead = 0;
  long statementsPrinted = 0;
};

Probe probeCustomer(const StatementModule& choices, const StatementFormTraits& traits) {
  StatementFormTraits silent = traits;
  silent.companyUpdate = StatementFormTraits::CompanyUpdate::Never;
  ViewStatementSource source;
  ProbePrinter printer;
  const StatementRunResult r = StatementRun(choices, source, printer, silent).run();
  return {r.customersRead, r.statementsPrinted};
}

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
  if (statementOutput(request.choices) == cmn::OutputChoice::Pdf) {
    const Probe probe = probeCustomer(request.choices, request.traits);
    if (probe.customersRead > 0 && probe.statementsPrinted == 0) {
      emailStatementModule().markSkipped();
      glo::GLOBALREQUEST = 0;
      glo::GLOBALRESPONSE = 1;
      return;
    }
  }
  EmailFormDPrinter printer(request.choices);
  runStatementReport(std::move(request), printer);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTDFOREMAIL, "PrintStatementDForEmail",
                     zorpel::PrintStatementDForEmail, "Statements", QEV_REPORT,
                     "One customer's form D statement for e-mail");
