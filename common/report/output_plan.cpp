#include "common/report/output_plan.h"

#include <utility>

#include "globaldata/globals.h"
#include "runtime/core/clock.h"
#include "runtime/core/paths.h"

namespace cmn {

std::optional<OutputPlan> OutputPlan::forChoice(OutputChoice choice,
                                                std::string_view folderAndStem) {
  OutputPlan plan;
  plan.choice = choice;
  plan.pdfFolderAndStem = std::string(folderAndStem);
  if (choice == OutputChoice::Print) return plan;
  plan.pdf = ReservedPdf::reserve(folderAndStem, glo::GLO_CURRENTCODE.clipped(), rt::today());
  if (!plan.pdf) return std::nullopt;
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
    plan.pdf.reset();
    target.showDone = showPdfDone;
    setup.pdf = std::move(target);
  }
  std::vector<std::unique_ptr<ReportOutput>> outputs;
  outputs.push_back(MakeReportOutput(plan.choice, std::move(setup)));
  if (!plan.csvPath.empty()) outputs.push_back(std::make_unique<CsvCopy>(plan.csvPath));
  return outputs;
}

ReportResult ResultOf(ReportRunOutcome outcome, std::string_view csvWindowsPath) {
  ReportResult result;
  if (outcome.pdfFile) result.filesWritten.push_back(*outcome.pdfFile);
  if (outcome.csvWritten && !csvWindowsPath.empty())
    result.filesWritten.push_back(rt::Paths::resolve(csvWindowsPath));
  result.outcome = std::move(outcome);
  return result;
}

}  // namespace cmn
