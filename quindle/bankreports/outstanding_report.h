#pragma once
// CriteriaForOutstandingItemsReport and PrintOutstandingReport: the items-in-transit report of
// one bank account on a period ending date, always previewed; an end-of-period run also saves
// the listed items as the month's items in transit.

#include <string>

#include "common/module_variables.h"
#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "runtime/core/date_time.h"
#include "runtime/report/report_layout.h"

namespace quindle {

inline constexpr const char* kOutstandingPdfStem = "REPORTS\\CR\\ITEMINTRANS";

// What one run reports: the account, the period ending date and whether it ends the period.
struct OutstandingChoices {
  std::string account;
  rt::Date periodEnd = 0;
  bool endOfPeriod = false;  // save the listed items as the month's items in transit
};

// The window's variables, kept while the library is loaded; PrintOutstandingReport runs on them.
struct OutstandingModule {
  std::string ACCOUNTTOPRINT;
  rt::Date PERIODEND = 0;
  std::string ENDOFPERIOD = "N";
  std::string PDFNAME;
  OutstandingChoices choices() const { return {ACCOUNTTOPRINT, PERIODEND, ENDOFPERIOD == "Y"}; }
};

// The report's layout, and the controls its printer sets, resolved from it when it is built.
rt::report::ReportLayout outstandingLayout();
struct OutstandingControls {
  explicit OutstandingControls(const rt::report::ReportLayout& layout);
  rt::report::ControlHandle company, description, title1, carried, periodEnd;
  rt::report::ControlHandle depositDate, depositText, depositAmount, totalDeposits;
  rt::report::ControlHandle checkNumber, checkDate, checkPayee, checkAmount, totalChecks, ending;
};

// Always previewed, whatever the plan's choice; the plan's PDF is offered as "Create PDF on Exit".
// items: the deposits and checks listed.
cmn::ReportResult runOutstandingReport(const OutstandingChoices& choices, cmn::OutputPlan plan);
cmn::WorkOutcome PrintOutstandingReport();
cmn::WorkOutcome CriteriaForOutstandingItemsReport();

}  // namespace quindle
