/*
 * Holds the printer side of the register and the run that drives it. runRegisterReport builds the
 * check source, line reader and engine, wires them into the report run's open, record and end
 * callbacks, runs it, then writes the PDF name and the PDF-on-exit flag back to the module. Each
 * callback attaches the printer to the run it is given before the engine or printer touches a
 * band.
 */
#include "travune/register_report.h"

#include "globaldata/globals.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "travune/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

void LayoutPrinter::openReport() {
  bands::BandWriter heading = band("HEADER");
  heading.text("PACO:COMPANYNAME", payrollCompanyName());
  heading.text("LOC:TITLE1", orderTitle(choices_));
  heading.text("LOC:DATETITLE", dateTitle(choices_));
}

void LayoutPrinter::endPage() {
  // With no run attached this does nothing.
  if (run_) run_->report().endPage();
}

// Requires an attached run; run_ is dereferenced without a check.
bands::BandWriter LayoutPrinter::band(std::string name) { return bands::BandWriter(run_->report(), std::move(name)); }

void LayoutPrinter::addCsvRow(const std::string& line) {
  // The CSV header goes out once, before the first row; a run with no rows writes no header.
  if (!headerAdded_) {
    run_->addCsvLine(csvHeader());
    headerAdded_ = true;
  }
  run_->addCsvLine(line);
}

cmn::ReportOutput registerOutput(const RegisterChoices& m) {
  // Preview wins over PDF, and printing is the fallback.
  if (m.PreviewFlag == 1) return cmn::ReportOutput::Preview;
  if (m.PdfFlag == 'Y') return cmn::ReportOutput::Pdf;
  return cmn::ReportOutput::Print;
}

RegisterReportResult runRegisterReport(const RegisterReportSpec& spec, LayoutPrinter& printer,
                                       const RegisterChoices& choices) {
  RegisterReportResult result;
  const RegisterFiles files;
  CheckRecords records(choices);
  CheckLineReader lines(spec.lines);
  RegisterEngine engine(choices, spec.features, printer);

  cmn::ReportRunConfig config;
  config.procedureName = spec.procedureName;
  config.layout = spec.layout;
  config.source = &records;
  config.openReport = [&](cmn::ReportRun& run) {
    printer.attach(&run);
    printer.openReport();
  };
  config.printRecord = [&](cmn::ReportRun& run) {
    printer.attach(&run);
    const CheckRecord& check = records.current();
    engine.takeCheck(check, lines.read(check));
  };
  config.endOfData = [&](cmn::ReportRun& run) {
    printer.attach(&run);
    // A run stopped by the range end prints range totals; otherwise the data's end totals.
    if (records.rangeEnded()) engine.endOfRange();
    else engine.endOfData();
  };
  config.settingsFile = "RIROVEDU.INI";
  config.errors = frame().LibraryErrors();
  config.output = registerOutput(choices);
  config.textSaveName = "~TRAVUNE.TXT";
  config.previewOffersPdf = true;
  config.pdfFolderAndStem = "REPORTS\\PAY\\" + spec.pdfStem;
  config.companyCode = rt::clip(glo::GLO_CURRENTCODE.value());
  const std::string pdfName = rt::clip(choices.PdfName);
  // An empty PdfName reserves no PDF path.
  if (!pdfName.empty()) config.reservedPdf = rt::Paths::resolve(pdfName);
  // The window e-mails the file itself when asked to.
  config.showPdfDone = choices.EmailPdf != 'Y';
  if (choices.CsvFile == 1) config.csvPath = choices.CsvPath;

  result.outcome = cmn::ReportRun(std::move(config)).run();
  // Detaching makes any later endPage a no-op.
  printer.attach(nullptr);
  result.checksPrinted = engine.checksPrinted();
  result.readFailed = records.readFailed();

  registerModule().update([&](RegisterChoices& m) {
    if (result.outcome.pdfFile) m.PdfName = result.outcome.pdfFile->string();
    // PdfOnExit is 1 only when a PDF was created on exit and e-mailing was asked for.
    m.PdfOnExit = result.outcome.pdfCreatedOnExit && choices.EmailPdf == 'Y' ? 1 : 0;
  });
  return result;
}

}  // namespace travune
