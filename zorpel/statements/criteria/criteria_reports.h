#pragma once
// How the statement criteria windows start the reports they run (the statement reports by form,
// the preliminary report, the form C mask): a typed request with the report, the window's choices
// and the output plan the window made (which owns the PDF file it reserved, handed on to the
// report). Tests put a hook in place of the reports to see which one a button starts and with
// which choices.
// Thread-safety: runCriteriaReport may be called from any thread; set the hook while no window
// runs.

#include <functional>
#include <string_view>

#include "common/report/output_plan.h"
#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/statements/forms/statement_reports.h"

namespace zorpel {

enum class CriteriaReport {
  StatementA,
  StatementB,
  StatementC,
  StatementD,
  Preliminary,
  StatementCMask
};

// The statement report for a company's statement form 'A' to 'D'.
CriteriaReport criteriaReportForForm(char form);
// The exported procedure the report also runs as: "PrintStatementA" ... "PrintStatementCMask".
std::string_view criteriaReportName(CriteriaReport report);

struct CriteriaReportRequest {
  CriteriaReport report = CriteriaReport::StatementD;
  StatementModule choices;  // the mask takes only the alignment offsets (ColLeft, LineUp)
  cmn::OutputPlan plan;     // the mask is always previewed
  LastStatementDate date = LastStatementDate::WrittenByReport;
};

// Runs the report on the calling thread and returns what it did (the mask: its outcome only).
StatementReportResult runCriteriaReport(CriteriaReportRequest request);

// Replaces the reports for tests (the hook answers what the run did); an empty function restores
// them.
using CriteriaReportHook = std::function<StatementReportResult(const CriteriaReportRequest&)>;
void setCriteriaReportHook(CriteriaReportHook hook);

}  // namespace zorpel
