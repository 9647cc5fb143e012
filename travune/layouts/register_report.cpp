#include "travune/layouts/register_report.h"

#include <optional>
#include <system_error>
#include <utility>

#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "travune/layouts/register_email.h"
#include "travune/layouts/register_selection.h"
#include "travune/travune_library.h"

namespace travune {

cmn::OutputChoice registerOutput(const RegisterChoices& m) {
  if (m.PreviewFlag == 1) return cmn::OutputChoice::Preview;
  if (m.PdfFlag == 'Y') return cmn::OutputChoice::Pdf;
  return cmn::OutputChoice::Print;
}

std::string registerPdfFolderAndStem(std::string_view pdfStem) {
  return "REPORTS\\PAY\\" + std::string(pdfStem);
}

RegisterResult runRegisterReport(const RegisterReportDefinition& report,
                                 const RegisterChoices& choices, cmn::OutputPlan plan) {
  const RegisterFiles files;
  CheckRecords records(choices);
  CheckLineReader lines(report.lines);
  LayoutPrinter printer(choices, report.cells, report.layout);
  RegisterEngine engine(choices, report.features, printer);
  rt::report::CsvSpool csv;
  printer.setCsv(&csv);

  cmn::ReportRunConfig config;
  config.procedureName = report.procedureName;
  config.layout = report.layout;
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
    if (records.rangeEnded())
      engine.endOfRange();
    else
      engine.endOfData();
  };
  config.settingsFile = "RIROVEDU.INI";
  config.errors = frame().LibraryErrors();
  // The register keeps its CSV lines in its own spool, written below once the run is known to have
  // completed without a read error; "PDF Done" and the e-mail follow that too.
  const std::string csvPath = std::exchange(plan.csvPath, {});
  const std::optional<cmn::MailTarget> mail = std::exchange(plan.mail, std::nullopt);
  cmn::PreviewSettings preview;
  preview.textSaveName = "~TRAVUNE.TXT";
  config.outputs = cmn::MakeReportOutputs(plan, std::move(preview), {}, false);

  cmn::ReportRunOutcome outcome = cmn::ReportRun(std::move(config)).run();
  printer.attach(nullptr);
  printer.setCsv(nullptr);
  const bool readFailed = records.readFailed();
  if (readFailed && outcome.pdfFile) {
    // A register cut short by a read error is not handed on as a finished file.
    std::error_code ec;
    std::filesystem::remove(*outcome.pdfFile, ec);
    outcome.pdfFile.reset();
  }
  const bool completed = outcome.dataCompleted && !readFailed;
  if (!csvPath.empty() && completed) outcome.csvWritten = csv.deliver(csvPath);
  // A PDF the user asked to e-mail is not announced: it goes to the mail target instead.
  if (outcome.pdfFile && choices.EmailPdf != 'Y')
    rt::message("PDF File Created in QEVR8DAT\\REPORTS\\PAY Folder.", "PDF Done",
                rt::Icon::Exclamation, rt::Button::Ok);

  RegisterResult result;
  static_cast<cmn::ReportResult&>(result) = cmn::ResultOf(std::move(outcome), csvPath);
  result.items = engine.checksPrinted();
  result.readFailed = readFailed;
  // Only a PDF the run wrote is sent: a cancelled or empty run sends nothing.
  if (mail && result.pdfFile()) result.mailed = emailRegisterPdf(*mail, *result.pdfFile());
  return result;
}

void runRegisterOnModule(RegisterRun run, std::string_view pdfStem) {
  const RegisterChoices choices = registerModule().snapshot();
  cmn::OutputPlan plan;
  plan.choice = registerOutput(choices);
  plan.pdfFolderAndStem = registerPdfFolderAndStem(pdfStem);
  const std::string pdfName = rt::clip(choices.PdfName);
  if (!pdfName.empty()) plan.pdf = cmn::ReservedPdf::adopt(rt::Paths::resolve(pdfName));
  if (choices.CsvFile == 1) plan.csvPath = choices.CsvPath;
  const RegisterResult result = run(choices, std::move(plan));
  registerModule().update([&](RegisterChoices& m) {
    m.PdfOnExit = result.outcome.pdfCreatedOnExit && choices.EmailPdf == 'Y' ? 1 : 0;
  });
}

}  // namespace travune
