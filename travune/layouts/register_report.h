#pragma once
// One register report run: the checks the choices select read behind the progress window, each
// handed to the register engine with its rows, the engine's bands printed by the layout, and the
// pages previewed, printed or written as the plan's PDF file; the layout's CSV lines go to the
// plan's CSV file when the run completed, and the PDF written to the plan's mail target (the
// outputs of cmn::MakeReportOutputs).
//
// Thread-safety: one run on the calling thread.

#include <string>
#include <string_view>

#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "travune/layouts/layout_printer.h"
#include "travune/layouts/register_records.h"
#include "travune/layouts/register_result.h"

namespace travune {

// What a report fixes beyond the choices: its layout, its rows and what its bands show.
struct RegisterReportDefinition {
  std::string procedureName;  // "PrintCheckRegisterDetailReport"
  rt::report::ReportLayout layout;
  LinesWanted lines{};
  RegisterFeatures features{};
  LayoutCells cells{};
};

// The folder and stem a register's PDF names are reserved under ("REPORTS\PAY\CHKREGDTAIL": the
// file is REPORTS\PAY\<stem>YYMMDDnnn<company>.PDF).
std::string registerPdfFolderAndStem(std::string_view pdfStem);

// Runs the report on the choices into the plan's outputs. The CSV file is written only for a
// completed run. A record that cannot be read stops the run after its warning: no totals, PDF, CSV
// file or e-mail (readFailed says it happened). "PDF Done" follows a PDF written unless the choices
// say it goes by e-mail (EmailPdf 'Y'); it is e-mailed when the plan names a mail target. Sets
// GLOBALRESPONSE.
RegisterResult runRegisterReport(const RegisterReportDefinition& report,
                                 const RegisterChoices& choices, cmn::OutputPlan plan);

// The output a run's flags ask for: the PDF when PdfFlag is 'Y' (even with PreviewFlag set),
// else the preview when PreviewFlag is not 0, else print.
cmn::OutputChoice registerOutput(const RegisterChoices& choices);

// Where a register's PDF goes when the user asked for it by e-mail: subject "Check Register
// Report", body "Check Register Report Attached".
cmn::MailTarget registerMailTarget(const std::string& address);

// What an exported report procedure does: the module's choices, the plan their run flags ask for
// (the PDF file PdfName names, else the next free name under the stem; the CSV file when
// CsvFile is 1), the run, and PdfOnExit back into the module (1 when the previewer created the
// PDF while EmailPdf is 'Y').
cmn::WorkOutcome runRegisterOnModule(RegisterRun run, std::string_view pdfStem);

}  // namespace travune
