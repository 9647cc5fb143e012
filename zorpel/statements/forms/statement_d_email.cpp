// PrintStatementDForEmail: the form D statement of the one customer the statement e-mail run
// names, previewed or written as a PDF file under the name the run gives. A customer who gets no
// statement is reported skipped (the exported procedure marks the e-mail queue's buffer).
#include "common/report/report_work_outcome.h"
#include "zorpel/statements/forms/form_d_layout.h"
#include "zorpel/statements/forms/form_d_printer.h"
#include "zorpel/statements/forms/statement_d_email_module.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

// Form D for one customer: a dropped customer is noted; the open-item view problem is not
// reported.
class EmailFormDPrinter : public FormDPrinter {
 public:
  explicit EmailFormDPrinter(const StatementModule& choices) : FormDPrinter(choices) {
    setReportsOpenItemProblem(false);
  }
  void customerDropped(const StatementCustomer&, bool) override { dropped_ = true; }
  bool dropped() const { return dropped_; }

 private:
  bool dropped_ = false;
};

}  // namespace

EmailStatementResult runStatementDForEmail(const EmailStatementModule& choices,
                                           cmn::OutputPlan plan) {
  EmailFormDPrinter printer(choices.statement);
  // A PDF run for a customer who gets no statement ends quietly: the e-mail run loops over many
  // customers and learns from the result that he was skipped. No file is written for him.
  StatementReportRequest request{.procedureName = "PrintStatementDForEmail",
                                 .layout = formDLayout(emailFormDVariant()),
                                 .choices = choices.statement,
                                 .traits = emailTraits(choices.CustToPrint),
                                 .textSaveName = "~ZORPEL.TXT",
                                 .plan = std::move(plan),
                                 .showPdfDone = false,
                                 .quietWithoutStatements = true};
  EmailStatementResult result;
  static_cast<StatementReportResult&>(result) = runFormReport(std::move(request), printer);
  result.skipped = printer.dropped();
  return result;
}

cmn::WorkOutcome PrintStatementDForEmail() {
  const EmailStatementModule choices = emailStatementModule().snapshot();
  // The e-mail form has no PDF stem of its own: a PDF or preview run uses the file the run names.
  cmn::OutputPlan plan = cmn::OutputPlan::forModule(statementOutput(choices.statement), "",
                                                    choices.statement.PDFFileName);
  const EmailStatementResult result = runStatementDForEmail(choices, std::move(plan));
  if (result.skipped) emailQueueBuffer().update([](EmailQueueEntry& e) { e.Skipped = 'Y'; });
  return cmn::workOutcomeOf(result.outcome);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(
    zorpel::zorpelProcedures, PRINTSTATEMENTDFOREMAIL, "PrintStatementDForEmail",
    zorpel::PrintStatementDForEmail, "Statements", QEV_REPORT,
    "One customer's form D statement for e-mail",
    "Preview or PDF and Email in A/R Email Statements, for each customer of its run");
