#pragma once
// One register report run: the checks the choices select read behind the progress window, each
// handed to the register engine with its rows, the engine's bands printed by the layout, and the
// pages previewed, printed or written as the PDF file the window named; the layout's CSV lines
// go to the CSV file when the window asked for one and the run completed.
//
// Thread-safety: one run on the calling thread.

#include <filesystem>
#include <optional>
#include <string>

#include "common/report_run.h"
#include "travune/layouts/layout_printer.h"
#include "travune/layouts/register_records.h"

namespace travune {

// What a report fixes beyond its layout.
struct RegisterReportSpec {
  std::string procedureName;  // "PrintCheckRegisterDetailReport"
  rt::report::ReportLayout layout;
  std::string pdfStem;        // "CHKREGDTAIL": the file is REPORTS\PAY\<stem>YYMMDDnnn<company>.PDF
  LinesWanted lines{};
  RegisterFeatures features{};
  LayoutCells cells{};
};

struct RegisterReportResult {
  cmn::ReportRunOutcome outcome;
  long checksPrinted = 0;
  bool readFailed = false;
};

// Runs the report on the choices. The PDF goes to choices.PdfName when the window named one,
// else to the first free name of the stem. The CSV file is written only for a completed run. A
// record that cannot be read ends the run after its warning: no CSV file, no PDF file and no
// "PDF Done". Sets GLOBALRESPONSE, and the module's PdfOnExit when the previewer created the PDF
// for an e-mail still to be sent.
RegisterReportResult runRegisterReport(const RegisterReportSpec& spec, LayoutPrinter& printer,
                                       const RegisterChoices& choices);

// Runs the report with the layout's own printer.
RegisterReportResult printRegister(const RegisterReportSpec& spec, const RegisterChoices& choices);

// The output a run's flags ask for: preview, PDF or print.
cmn::OutputChoice registerOutput(const RegisterChoices& choices);

}  // namespace travune
