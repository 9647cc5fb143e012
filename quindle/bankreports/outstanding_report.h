#pragma once
// CriteriaForOutstandingItemsReport and PrintOutstandingReport: the items-in-transit report of
// one bank account on a period ending date, always previewed; an end-of-period run also saves
// the listed items as the month's items in transit.

#include <string>

#include "common/report_run.h"
#include "runtime/core/date_time.h"

namespace quindle {

struct OutstandingModule {
  std::string ACCOUNTTOPRINT;
  rt::Date PERIODEND = 0;
  std::string ENDOFPERIOD = "N";
  rt::Decimal ENDINGBAL;
  std::string PDFNAME;
};
OutstandingModule& outstandingModule();

cmn::ReportRunOutcome runOutstandingReport();
void PrintOutstandingReport();
void CriteriaForOutstandingItemsReport();

}  // namespace quindle
