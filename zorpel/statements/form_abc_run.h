#pragma once
// The run of the statements printed on pre-printed paper (forms A, B and C): the shared statement
// routines driven by the report run, previewed or printed (never written as a PDF file, and the
// previewer offers no PDF copy). After every run, whatever its end (completed, cancelled,
// nothing selected), the company's last statement date becomes the statement date, unless the
// company record could not be read or the statement date is not a real date.

#include <string>

#include "runtime/report/report_layout.h"
#include "zorpel/statements/form_d_run.h"
#include "zorpel/statements/statement_module.h"
#include "zorpel/statements/statement_run.h"
#include "zorpel/statements/statement_source.h"

namespace zorpel {

struct PreprintedStatementRequest {
  std::string procedureName;  // "PrintStatementA"
  rt::report::ReportLayout layout;
  StatementModule choices;  // PreviewFlag 1 previews, anything else prints
  StatementFormTraits traits;
  std::string textSaveName;  // "~ZORPEL.TXT"; form A "~ZORPELM.TXT"
};

// Runs the report over the receivables files.
StatementReportResult runPreprintedStatement(const PreprintedStatementRequest& request,
                                             StatementReportPrinter& printer);
// The same over any statement source (tests use their own).
StatementReportResult runPreprintedStatement(const PreprintedStatementRequest& request,
                                             StatementReportPrinter& printer,
                                             StatementSource& source);

}  // namespace zorpel
