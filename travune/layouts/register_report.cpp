#include "travune/layouts/register_report.h"

#include <system_error>

#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "travune/layouts/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

cmn::OutputChoice registerOutput(const RegisterChoices& m) {
  if (m.PreviewFlag == 1) return cmn::OutputChoice::Preview;
  if (m.PdfFlag == 'Y') return cmn::OutputChoice::Pdf;
  return cmn::OutputChoice::Print;
}

RegisterReportResult runRegisterReport(const RegisterReportSpec& spec, LayoutPrinter& printer,
                                       const RegisterChoices& choices) {
  RegisterReportResult result;
  const RegisterFiles files;
  CheckRecords records(choices);
  CheckLineReader lines(spec.lines);
  RegisterEngine engine(choices, spec.features, printer);
  CsvSpool csv;
  printer.setCsv(&csv);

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
    if (records.rangeEnded()) engine.endOfRange();
    else engine.endOfData();
  };
  config.settingsFile = "RIROVEDU.INI";
  config.errors = frame().LibraryErrors();
  cmn::OutputSetup output;
  output.preview.textSaveName = "~TRAVUNE.TXT";
  output.pdf = cmn::CompanyPdfTarget("REPORTS\\PAY\\" + spec.pdfStem);
  const std::string pdfName = rt::clip(choices.PdfName);
  if (!pdfName.empty()) output.pdf->file = cmn::ReservedPdf::adopt(rt::Paths::resolve(pdfName));
  // "PDF Done" and the CSV file follow the run below, once it is known to have completed.
  output.pdf->showDone = false;
  config.outputs.push_back(cmn::MakeReportOutput(registerOutput(choices), std::move(output)));

  result.outcome = cmn::ReportRun(std::move(config)).run();
  printer.attach(nullptr);
  printer.setCsv(nullptr);
  result.checksPrinted = engine.checksPrinted();
  result.readFailed = records.readFailed();
  if (result.readFailed && result.outcome.pdfFile) {
    // A register cut short by a read error is not handed on as a finished file.
    std::error_code ec;
    std::filesystem::remove(*result.outcome.pdfFile, ec);
    result.outcome.pdfFile.reset();
  }
  const bool completed = result.outcome.dataCompleted && !result.readFailed;
  if (choices.CsvFile == 1 && completed)
    result.outcome.csvWritten = csv.deliver(choices.CsvPath);
  // The window e-mails the file itself when asked to.
  if (result.outcome.pdfFile && choices.EmailPdf != 'Y')
    rt::message("PDF File Created in QEVR8DAT\\REPORTS\\PAY Folder.", "PDF Done", rt::Icon::Exclamation,
                rt::Button::Ok);

  registerModule().update([&](RegisterChoices& m) {
    if (result.outcome.pdfFile) m.PdfName = result.outcome.pdfFile->string();
    m.PdfOnExit = result.outcome.pdfCreatedOnExit && choices.EmailPdf == 'Y' ? 1 : 0;
  });
  return result;
}

RegisterReportResult printRegister(const RegisterReportSpec& spec, const RegisterChoices& choices) {
  LayoutPrinter printer(choices, spec.cells);
  return runRegisterReport(spec, printer, choices);
}

}  // namespace travune
