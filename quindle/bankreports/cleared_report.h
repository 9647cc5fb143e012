#pragma once
// CriteriaForClearedTransactionsReport and PrintClearedTransactionsReportZK: the cleared
// transactions of one bank account and reconciliation period of the period add-on, printed,
// previewed or written as a PDF, with the same figures as labelled CSV blocks when asked.

#include <string>

#include "common/report_run.h"
#include "quindle/bankreports/cleared_period.h"

namespace quindle {

struct ClearedModule {
  std::string RPTPERIOD, RPTYEAR, BANKACCOUNT;
  int CSVFILE = 0;
  std::string CSVFOLDER, FILEFORCSV, CSVPATH;
  std::string PDFNAME;
  int PREVIEWFLAG = 0;
  std::string PDFFLAG = "N";
  std::string period() const;  // year followed by period code
};
ClearedModule& clearedModule();

// The CSV lines of the report: labelled blocks and row blocks, each field in double quotes.
std::vector<std::string> clearedCsvLines(const ClearedPeriod& p);

cmn::ReportRunOutcome runClearedTransactionsReport();
void PrintClearedTransactionsReportZK();
void CriteriaForClearedTransactionsReport();

}  // namespace quindle
