#pragma once
// CriteriaForClearedTransactionsReport and PrintClearedTransactionsReportZK: the cleared
// transactions of one bank account and reconciliation period of the period add-on, printed,
// previewed or written as a PDF, with the same figures as labelled CSV blocks when asked.

#include <string>
#include <vector>

#include "common/module_variables.h"
#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "quindle/cleared_period.h"
#include "quindle/report_controls.h"
#include "runtime/report/report_layout.h"

namespace quindle {

inline constexpr const char* kClearedPdfStem = "REPORTS\\CR\\CLEARDTRANS";

// What one run reports: the account and the period as typed.
struct ClearedChoices {
  std::string account;
  std::string periodCode;      // "03"
  std::string year;            // "2024"
  std::string period() const;  // year followed by period code
};

// The window's variables, kept while the library is loaded; PrintClearedTransactionsReportZK
// runs on them.
struct ClearedModule {
  std::string RPTPERIOD, RPTYEAR, BANKACCOUNT;
  int CSVFILE = 0;
  std::string CSVFOLDER, FILEFORCSV, CSVPATH;
  std::string PDFNAME;
  int PREVIEWFLAG = 0;
  std::string PDFFLAG = "N";
  ClearedChoices choices() const { return {BANKACCOUNT, RPTPERIOD, RPTYEAR}; }
};

// The report's layout, and the controls its printer sets beyond the shared lines.
rt::report::ReportLayout clearedLayout();
struct ClearedControls : layout::ClearedLineControls {
  explicit ClearedControls(const rt::report::ReportLayout& layout);
  rt::report::ControlHandle periodYear, beginning;
  rt::report::ControlHandle totalDepositsInTransit, totalChecksInTransit, finalEnding;
};

// The CSV lines of the report: labelled blocks and row blocks, each field in double quotes.
std::vector<std::string> clearedCsvLines(const ClearedPeriod& p);

// items: the cleared deposits, checks and adjustments listed.
cmn::ReportResult runClearedTransactionsReport(const ClearedChoices& choices, cmn::OutputPlan plan);
cmn::WorkOutcome PrintClearedTransactionsReportZK();
cmn::WorkOutcome CriteriaForClearedTransactionsReport();

}  // namespace quindle
