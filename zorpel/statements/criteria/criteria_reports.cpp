/*
 * Maps a criteria window's request to the report it names and runs it on the calling thread, or
 * hands the request to a test hook when one is set. criteriaReportForForm and criteriaReportName
 * translate between company forms, the enum and exported procedure names, while runCriteriaReport
 * picks the form report, the preliminary report or the form C mask. The hook lives in a
 * function-local static guarded by one mutex, and it is read once per run.
 */
#include "zorpel/statements/criteria/criteria_reports.h"

#include <mutex>

#include "zorpel/statements/preprinted/form_c_mask.h"

namespace zorpel {

namespace {

// Guards only the reads and writes of the stored hook; it is not held while a report runs.
std::mutex hookMutex;
CriteriaReportHook& hook() {
  static CriteriaReportHook h;
  return h;
}

}  // namespace

// Anything statementReportForForm reports other than form A, B or C falls to the form D statement.
CriteriaReport criteriaReportForForm(char form) {
  switch (statementReportForForm(form)) {
    case StatementReport::FormA:
      return CriteriaReport::StatementA;
    case StatementReport::FormB:
      return CriteriaReport::StatementB;
    case StatementReport::FormC:
      return CriteriaReport::StatementC;
    default:
      return CriteriaReport::StatementD;
  }
}

std::string_view criteriaReportName(CriteriaReport report) {
  switch (report) {
    case CriteriaReport::StatementA:
      return "PrintStatementA";
    case CriteriaReport::StatementB:
      return "PrintStatementB";
    case CriteriaReport::StatementC:
      return "PrintStatementC";
    case CriteriaReport::StatementD:
      return "PrintStatementD";
    case CriteriaReport::Preliminary:
      return "PrintPreliminaryStatement";
    case CriteriaReport::StatementCMask:
      return "PrintStatementCMask";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

void setCriteriaReportHook(CriteriaReportHook h) {
  std::lock_guard<std::mutex> lock(hookMutex);
  hook() = std::move(h);
}

// The hook is copied under the lock and then called with the lock released, so the hook can call
// setCriteriaReportHook itself and a long run never blocks a concurrent setCriteriaReportHook.
StatementReportResult runCriteriaReport(CriteriaReportRequest request) {
  CriteriaReportHook h;
  {
    std::lock_guard<std::mutex> lock(hookMutex);
    h = hook();
  }
  if (h) return h(request);
  const StatementModule& choices = request.choices;
  switch (request.report) {
    case CriteriaReport::StatementA:
      return runStatementReport(StatementReport::FormA, choices, std::move(request.plan),
                                request.date);
    case CriteriaReport::StatementB:
      return runStatementReport(StatementReport::FormB, choices, std::move(request.plan),
                                request.date);
    case CriteriaReport::StatementC:
      return runStatementReport(StatementReport::FormC, choices, std::move(request.plan),
                                request.date);
    case CriteriaReport::StatementD:
      return runStatementReport(StatementReport::FormD, choices, std::move(request.plan),
                                request.date);
    case CriteriaReport::Preliminary:
      return runStatementReport(StatementReport::Preliminary, choices, std::move(request.plan),
                                request.date);
    // The mask uses only the two offsets from the choices: the plan and the date of the request
    // are dropped, and the result carries nothing but the outcome.
    case CriteriaReport::StatementCMask: {
      StatementReportResult result;
      result.outcome = runFormCMask(choices.ColLeft, choices.LineUp);
      return result;
    }
  }
  // Only for a report value outside the enumerators: an empty result.
  return {};
}

}  // namespace zorpel
