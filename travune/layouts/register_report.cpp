/*
 * Wires one register run together: it opens the files, builds the records source, row reader,
 * layout printer and engine, and hands them to a ReportRun as callbacks. The run calls printRecord
 * for each taken check, which passes the check and its rows to the engine, and endOfData once at
 * the end. The module wrapper builds the output plan from the module's flags, runs a layout, and
 * writes PdfOnExit back.
 */
#include "travune/layouts/register_report.h"

#include <utility>

#include "common/report/report_work_outcome.h"
#include "travune/layouts/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

cmn::OutputChoice registerOutput(const RegisterChoices& m) {
  return cmn::OutputChoiceOf(m.PdfFlag == 'Y', m.PreviewFlag != 0);
}

cmn::MailTarget registerMailTarget(const std::string& address) {
  return {.address = address,
          .subject = "Check Register Report",
          .body = "Check Register Report Attached"};
}

std::string registerPdfFolderAndStem(std::string_view pdfStem) {
  return "REPORTS\\PAY\\" + std::string(pdfStem);
}

// The objects are declared in dependency order, so the files open first and close last. The
// callbacks capture them by reference, and this is valid because run() finishes before any of them
// goes out of scope.
RegisterResult runRegisterReport(const RegisterReportDefinition& report,
                                 const RegisterChoices& choices, cmn::OutputPlan plan) {
  const RegisterFiles files;
  CheckRecords records(choices);
  CheckLineReader lines(report.lines);
  LayoutPrinter printer(choices, report.cells, report.layout);
  RegisterEngine engine(choices, report.features, printer);

  cmn::ReportRunConfig config;
  config.procedureName = report.procedureName;
  config.layout = report.layout;
  config.source = &records;
  // Every callback re-attaches the printer to the run it receives before printing anything.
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
    // rangeEnded tells whether the data stopped at a check past the range or at the end of the
    // file, and each case takes its own engine ending.
    if (records.rangeEnded())
      engine.endOfRange();
    else
      engine.endOfData();
  };
  config.settingsFile = "RIROVEDU.INI";
  config.errors = frame().LibraryErrors();
  // The CSV path is copied here because plan is moved into MakeReportOutputs on the next steps.
  const std::string csvPath = plan.csvPath;
  cmn::PreviewSettings preview;
  preview.textSaveName = "~TRAVUNE.TXT";
  // A PDF the user asked to e-mail is not announced, whoever sends it.
  config.outputs = cmn::MakeReportOutputs(plan, std::move(preview), {}, choices.EmailPdf != 'Y');

  cmn::ReportRunOutcome outcome = cmn::ReportRun(std::move(config)).run();
  // Detaching leaves the printer without a pointer to the finished run.
  printer.attach(nullptr);

  RegisterResult result;
  // The cast assigns the base ReportResult part; the register's own fields are filled after it.
  static_cast<cmn::ReportResult&>(result) = cmn::ResultOf(std::move(outcome), csvPath);
  result.items = engine.checksPrinted();
  result.readFailed = result.outcome.readFailed;
  return result;
}

cmn::WorkOutcome runRegisterOnModule(RegisterRun run, std::string_view pdfStem) {
  const RegisterChoices choices = registerModule().snapshot();
  cmn::OutputPlan plan = cmn::OutputPlan::forModule(
      registerOutput(choices), registerPdfFolderAndStem(pdfStem), choices.PdfName);
  if (choices.CsvFile == 1) plan.csvPath = choices.CsvPath;
  const RegisterResult result = run(choices, std::move(plan));
  // PdfOnExit is set to 1 only when the previewer created the PDF on exit and the PDF is to go by
  // e-mail; any other run resets it to 0.
  registerModule().update([&](RegisterChoices& m) {
    m.PdfOnExit = result.outcome.pdfCreatedOnExit && choices.EmailPdf == 'Y' ? 1 : 0;
  });
  return cmn::workOutcomeOf(result.outcome);
}

}  // namespace travune
