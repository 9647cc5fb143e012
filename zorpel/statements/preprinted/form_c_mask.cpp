// PrintStatementCMask: the form C alignment mask, previewed with the statement module's
// alignment offsets.
#include "zorpel/statements/preprinted/form_c_mask.h"

#include "common/report/output_plan.h"
#include "common/report/report_record_source.h"
#include "common/report/report_work_outcome.h"
#include "globaldata/ar_records.h"
#include "runtime/data/view.h"
#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/statements/preprinted/form_c_layout.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

// The company file open for the run, closed on every way out.
// Thread-safety: the calling thread's file; one run.
class CompanyFileOpen {
 public:
  CompanyFileOpen() { glo::AR01COMPANY.Relate.Open(); }
  ~CompanyFileOpen() { glo::AR01COMPANY.Relate.Close(); }
  CompanyFileOpen(const CompanyFileOpen&) = delete;
  CompanyFileOpen& operator=(const CompanyFileOpen&) = delete;
};

}  // namespace

cmn::ReportRunOutcome runFormCMask(int colLeft, int lineUp) {
  CompanyFileOpen files;
  rt::View companies(glo::AR01COMPANY);
  // The company records in file order. The progress counts records against the file's record
  // count, which is its size in bytes over the record size.
  cmn::ViewRecordSource records(companies, glo::AR01COMPANY.Access, "AR01Company", {});

  cmn::ReportRunConfig config;
  config.procedureName = "PrintStatementCMask";
  config.layout = formCMaskLayout();
  alignFormC(config.layout, colLeft, lineUp);
  config.source = &records;
  // Nothing prints per company record: the page is the same however many there are.
  config.endOfData = [](cmn::ReportRun& run) {
    for (int i = 0; i < kMaskLines; ++i) run.report().print(kStatementLine);
    run.report().print(kStatementTotals);
  };
  config.settingsFile = "ZORIZIZ.INI";
  config.errors = zorpelErrors();
  cmn::OutputPlan plan;  // the mask is always previewed, and offers no PDF
  plan.choice = cmn::OutputChoice::Preview;
  config.outputs = cmn::MakeReportOutputs(plan, {.textSaveName = "~ZORPEL.TXT"});
  return cmn::ReportRun(std::move(config)).run();
}

cmn::WorkOutcome PrintStatementCMask() {
  const StatementModule offsets = statementModule().snapshot();
  return cmn::workOutcomeOf(runFormCMask(offsets.ColLeft, offsets.LineUp));
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTSTATEMENTCMASK, "PrintStatementCMask",
                     zorpel::PrintStatementCMask, "Statements", QEV_REPORT, "Form C alignment mask",
                     "Print Mask in Make Adjustments to Form Printing, which Align in A/R Print "
                     "Statements opens");
