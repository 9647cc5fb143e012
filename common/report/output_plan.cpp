/*
 * Builds an OutputPlan for a window's button, a module's flags or a file the caller names, turns a
 * plan into the run's ordered outputs, and folds a run's outcome into a ReportResult.
 * MakeReportOutputs moves the plan's reservation and mail target out and empties both, so a second
 * call on the same plan finds neither.
 */
#include "common/report/output_plan.h"

#include <utility>

#include "common/report/mail_output.h"
#include "globaldata/globals.h"
#include "runtime/core/clock.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"

namespace cmn {

std::optional<OutputPlan> OutputPlan::forChoice(OutputChoice choice,
                                                std::string_view folderAndStem) {
  OutputPlan plan;
  plan.choice = choice;
  plan.pdfFolderAndStem = std::string(folderAndStem);
  // Print returns before ReservedPdf::reserve runs, so no name is taken on disk.
  if (choice == OutputChoice::Print) return plan;
  plan.pdf = ReservedPdf::reserve(folderAndStem, glo::GLO_CURRENTCODE.clipped(), rt::today());
  // A failed reservation gives the caller no plan at all, rather than a plan without a PDF.
  if (!plan.pdf) return std::nullopt;
  return plan;
}

OutputPlan OutputPlan::forModule(OutputChoice choice, std::string_view folderAndStem,
                                 std::string_view pdfName) {
  if (choice == OutputChoice::Print) return forFile(choice, {});
  const std::string named = rt::clip(pdfName);
  // Padding is clipped first; an empty name leaves pdf unset, so the run reserves under the stem
  // when it starts.
  OutputPlan plan =
      forFile(choice, named.empty() ? std::filesystem::path() : rt::Paths::resolve(named));
  plan.pdfFolderAndStem = std::string(folderAndStem);
  return plan;
}

OutputPlan OutputPlan::forFile(OutputChoice choice, const std::filesystem::path& pdfFile) {
  OutputPlan plan;
  plan.choice = choice;
  if (choice != OutputChoice::Print && !pdfFile.empty()) plan.pdf = ReservedPdf::adopt(pdfFile);
  return plan;
}

std::vector<std::unique_ptr<ReportOutput>> MakeReportOutputs(OutputPlan& plan,
                                                             PreviewSettings preview,
                                                             PrintSettings print,
                                                             bool showPdfDone) {
  OutputSetup setup;
  setup.preview = std::move(preview);
  setup.print = print;
  if (plan.pdf || !plan.pdfFolderAndStem.empty()) {
    PdfTarget target = CompanyPdfTarget(plan.pdfFolderAndStem);
    target.file = std::move(plan.pdf);
    // Moving from an optional leaves it holding a moved-from value, so reset is needed for the
    // plan to read as holding no reservation.
    plan.pdf.reset();
    target.showDone = showPdfDone && !plan.mail;
    setup.pdf = std::move(target);
  }
  std::vector<std::unique_ptr<ReportOutput>> outputs;
  outputs.push_back(MakeReportOutput(plan.choice, std::move(setup)));
  if (!plan.csvPath.empty()) outputs.push_back(std::make_unique<CsvCopy>(plan.csvPath));
  if (plan.mail) {
    outputs.push_back(std::make_unique<MailOutput>(std::move(*plan.mail)));
    // Reset for the same reason: the moved-from target would still count as a mail target.
    plan.mail.reset();
  }
  return outputs;
}

ReportResult ResultOf(ReportRunOutcome outcome, std::string_view csvWindowsPath) {
  ReportResult result;
  // The PDF comes first in filesWritten, then the CSV.
  if (outcome.pdfFile) result.filesWritten.push_back(*outcome.pdfFile);
  if (outcome.csvWritten && !csvWindowsPath.empty())
    result.filesWritten.push_back(rt::Paths::resolve(csvWindowsPath));
  result.mailed = outcome.mailed;
  result.outcome = std::move(outcome);
  return result;
}

}  // namespace cmn
