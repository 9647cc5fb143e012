#pragma once
// What the bank reports share around their run: the account's description and the company name
// for the page header,
// the bank accounts whose records pace the single-account reports, and the end of every run (the
// library's error manager, the plan's outputs, the run itself and its result).
// Thread-safety: on the calling thread, with its record buffers.

#include <string>

#include "common/module_variables.h"
#include "common/report/output_plan.h"
#include "common/report/report_record_source.h"
#include "common/report/report_run.h"
#include "common/report/report_work_outcome.h"
#include "runtime/data/view.h"

namespace quindle {

// The description on the account's bank master row (CHECKRECBANK, open), blank without a row.
std::string bankAccountDescription(const std::string& account);

// Where a report heading takes the company's name from: the company list's row of the current
// company code GLO:CURRENTCODE (MULCO, open), read now, or the name chosen with the company
// (GLO:CONAME), which reads no file.
enum class HeadingCompany { CompanyList, ChosenName };
// The company name for a report heading, trailing blanks dropped; blank when the company list has
// no row of the current code.
std::string headingCompanyName(HeadingCompany from);

// The bank accounts in account order (CHECKRECBANK, open), as the records a run reads: a report
// of one account prints its body on the first and lets the others pace the progress.
class BankAccountRecords {
 public:
  BankAccountRecords();
  cmn::ReportRecordSource* source() { return &records_; }

 private:
  rt::View banks_;
  cmn::ViewRecordSource records_;
};

// Runs the report with the plan's outputs (previewed pages saved as text under textSaveName) and
// gives back what it did; the CSV copy counts among the files written when the plan named one.
cmn::ReportResult runBankReport(cmn::ReportRunConfig config, cmn::OutputPlan plan,
                                const char* textSaveName, bool showPdfDone = true);

// A reconciliation report previewed whatever the plan's choice (pages saved as "~CheckRec.TXT"),
// its result counting `items` listed.
cmn::ReportResult previewCheckRecReport(cmn::ReportRunConfig config, cmn::OutputPlan plan,
                                        const int64_t& items);

// The one set of a report's module variables in the process.
template <typename Module>
cmn::ModuleVariables<Module>& moduleVariables() {
  static cmn::ModuleVariables<Module> module;
  return module;
}

// An exported reconciliation report procedure: run(choices, plan) on the module's variables,
// previewed under the PDF name its window reserved, or one reserved under pdfStem.
template <typename Module, typename Run>
cmn::WorkOutcome previewFromModule(const char* pdfStem, Run run) {
  const Module m = moduleVariables<Module>().snapshot();
  return cmn::workOutcomeOf(
      run(m.choices(), cmn::OutputPlan::forModule(cmn::OutputChoice::Preview, pdfStem, m.PDFNAME))
          .outcome);
}

}  // namespace quindle
