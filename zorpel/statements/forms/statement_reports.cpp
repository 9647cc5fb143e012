/*
 * Picks the runner for a statement form letter or report kind, and builds the output plan from the
 * statement module's flags. runStatementReportFromModule takes one snapshot of the module and
 * builds both the plan and the run from it, so they see the same choices. Only form D and the
 * preliminary report have a PDF stem. The others get an empty stem, and their plan never takes the
 * PDF name.
 */
#include "zorpel/statements/forms/statement_reports.h"

#include <string_view>
#include <utility>

#include "common/report/report_work_outcome.h"
#include "zorpel/statements/forms/form_report_run.h"

namespace zorpel {

StatementReport statementReportForForm(char form) {
  switch (form) {
    case 'A':
      return StatementReport::FormA;
    case 'B':
      return StatementReport::FormB;
    case 'C':
      return StatementReport::FormC;
    // Any letter other than 'A' to 'C' gives form D, lower case included, so 'a' prints form D.
    default:
      return StatementReport::FormD;
  }
}

StatementReportResult runStatementReport(StatementReport report, const StatementModule& choices,
                                         cmn::OutputPlan plan, LastStatementDate date) {
  switch (report) {
    case StatementReport::FormA:
      return runStatementFormA(choices, std::move(plan), date);
    case StatementReport::FormB:
      return runStatementFormB(choices, std::move(plan), date);
    case StatementReport::FormC:
      return runStatementFormC(choices, std::move(plan), date);
    case StatementReport::FormD:
      return runStatementFormD(choices, std::move(plan), date);
    case StatementReport::Preliminary:
      return runPreliminaryStatementReport(choices, std::move(plan), date);
  }
  // Reached only for a value outside the enum's listed reports, which gets an empty result.
  return {};
}

namespace {

// The stem a report reserves its PDF file by; empty for the statements on pre-printed paper,
// which write none.
std::string_view pdfStem(StatementReport report) {
  switch (report) {
    case StatementReport::FormD:
      return "REPORTS\\AR\\PRTSTATEMNT";
    case StatementReport::Preliminary:
      return "REPORTS\\AR\\PRELIMSTATE";
    default:
      return {};
  }
}

}  // namespace

cmn::OutputPlan statementPlanFromModule(StatementReport report, const StatementModule& choices) {
  // The stem's emptiness also tells statementOutput whether this report can write PDFs at all.
  const std::string_view stem = pdfStem(report);
  // The statements on pre-printed paper never read the PDF name.
  return cmn::OutputPlan::forModule(statementOutput(choices, !stem.empty()), stem,
                                    stem.empty() ? std::string_view() : choices.PDFFileName);
}

cmn::WorkOutcome runStatementReportFromModule(StatementReport report) {
  const StatementModule choices = statementModule().snapshot();
  return cmn::workOutcomeOf(
      runStatementReport(report, choices, statementPlanFromModule(report, choices)).outcome);
}

}  // namespace zorpel
