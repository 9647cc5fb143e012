#pragma once
// How the statement criteria windows start the reports they run (the statement reports by form,
// the preliminary report, the form C mask): a typed request with the report, the window's choices
// and the PDF file the window reserved, which the report then owns. Tests put a hook in place of
// the reports to see which one a button starts and with which choices.
// Thread-safety: runCriteriaReport may be called from any thread; set the hook while no window
// runs.

#include <functional>
#include <string_view>

#include "zorpel/statements/forms/statement_reports.h"

namespace zorpel {

enum class CriteriaReport { StatementA, StatementB, StatementC, StatementD, Preliminary, StatementCMask };

// The statement report for a company's statement form 'A' to 'D'.
CriteriaReport statementReportForForm(char form);
// The exported procedure the report also runs as: "PrintStatementA" ... "PrintStatementCMask".
std::string_view criteriaReportName(CriteriaReport report);

struct CriteriaReportRequest {
  CriteriaReport report = CriteriaReport::StatementD;
  StatementReportCall call;  // the mask takes only the alignment offsets (ColLeft, LineUp)
};

// Runs the report on the calling thread.
void runCriteriaReport(CriteriaReportRequest request);

// Replaces the reports for tests; an empty function restores them.
void setCriteriaReportHook(std::function<void(const CriteriaReportRequest&)> hook);

}  // namespace zorpel
