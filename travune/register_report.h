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
#include "travune/csv_spool.h"
#include "travune/register_bands.h"
#include "travune/register_engine.h"
#include "travune/register_records.h"

namespace travune {

// A layout's bands and CSV lines. The run attaches the running report before the first check.
class LayoutPrinter : public RegisterPrinter {
 public:
  explicit LayoutPrinter(RegisterChoices choices) : choices_(std::move(choices)) {}
  void attach(cmn::ReportRun* run) { run_ = run; }
  void setCsv(CsvSpool* csv) { csv_ = csv; }
  // Fills the page heading (company, order and date titles) once, when the report opens.
  void openReport();
  void endPage() override;

  virtual std::string csvHeader() const = 0;

 protected:
  bands::BandWriter band(std::string name);
  // Adds a check's CSV line, after the header line before the first one.
  void addCsvRow(const std::string& line);
  const RegisterChoices& choices() const { return choices_; }
  RegisterOrder order() const { return choices_.order(); }

 private:
  RegisterChoices choices_;
  cmn::ReportRun* run_ = nullptr;
  CsvSpool* csv_ = nullptr;
  bool headerAdded_ = false;
};

// What a report fixes beyond its layout.
struct RegisterReportSpec {
  std::string procedureName;  // "PrintCheckRegisterDetailReport"
  rt::report::ReportLayout layout;
  std::string pdfStem;        // "CHKREGDTAIL": the file is REPORTS\PAY\<stem>YYMMDDnnn<company>.PDF
  LinesWanted lines;
  RegisterFeatures features;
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

// The output a run's flags ask for: preview, PDF or print.
cmn::OutputChoice registerOutput(const RegisterChoices& choices);

}  // namespace travune
