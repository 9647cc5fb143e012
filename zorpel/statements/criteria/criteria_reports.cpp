#include "zorpel/statements/criteria/criteria_reports.h"

#include <mutex>

#include "zorpel/statements/preprinted/form_c_mask.h"

namespace zorpel {

namespace {

std::mutex hookMutex;
std::function<void(const CriteriaReportRequest&)>& hook() {
  static std::function<void(const CriteriaReportRequest&)> h;
  return h;
}

}  // namespace

CriteriaReport statementReportForForm(char form) {
  switch (form) {
    case 'A': return CriteriaReport::StatementA;
    case 'B': return CriteriaReport::StatementB;
    case 'C': return CriteriaReport::StatementC;
    default: return CriteriaReport::StatementD;
  }
}

std::string_view criteriaReportName(CriteriaReport report) {
  switch (report) {
    case CriteriaReport::StatementA: return "PrintStatementA";
    case CriteriaReport::StatementB: return "PrintStatementB";
    case CriteriaReport::StatementC: return "PrintStatementC";
    case CriteriaReport::StatementD: return "PrintStatementD";
    case CriteriaReport::Preliminary: return "PrintPreliminaryStatement";
    case CriteriaReport::StatementCMask: return "PrintStatementCMask";
  }
  return "";
}

void setCriteriaReportHook(std::function<void(const CriteriaReportRequest&)> h) {
  std::lock_guard<std::mutex> lock(hookMutex);
  hook() = std::move(h);
}

void runCriteriaReport(CriteriaReportRequest request) {
  std::function<void(const CriteriaReportRequest&)> h;
  {
    std::lock_guard<std::mutex> lock(hookMutex);
    h = hook();
  }
  if (h) {
    h(request);
    return;
  }
  StatementReportCall& call = request.call;
  switch (request.report) {
    case CriteriaReport::StatementA: printStatementA(std::move(call)); break;
    case CriteriaReport::StatementB: printStatementB(std::move(call)); break;
    case CriteriaReport::StatementC: printStatementC(std::move(call)); break;
    case CriteriaReport::StatementD: printStatementD(std::move(call)); break;
    case CriteriaReport::Preliminary: printPreliminaryStatement(std::move(call)); break;
    case CriteriaReport::StatementCMask: runFormCMask(call.choices.ColLeft, call.choices.LineUp); break;
  }
}

}  // namespace zorpel
