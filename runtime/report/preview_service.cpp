/*
 * Holds the process-wide previewer in a registry that falls back to a shared
 * HeadlessPreviewService, together with the answer function that the headless previewer consults.
 * preview resolves the settings path, asks the current previewer, and turns its answer into a
 * PreviewResult.
 */
#include "runtime/report/preview_service.h"

#include <mutex>

#include "runtime/core/paths.h"
#include "runtime/core/service_registry.h"

namespace rt::report {
namespace {

ServiceRegistry<PreviewService>& previewers() {
  static ServiceRegistry<PreviewService> registry(
      sharedFallback<PreviewService, HeadlessPreviewService>());
  return registry;
}

std::mutex gAnswerMutex;
std::function<PreviewAnswer(const PreviewRequest&)> gAnswer;

}  // namespace

PreviewAnswer HeadlessPreviewService::show(const PreviewRequest& request) {
  std::function<PreviewAnswer(const PreviewRequest&)> answer;
  {
    std::lock_guard lock(gAnswerMutex);
    // Copied under the lock and called outside it, so a slow answer never blocks setPreviewAnswer,
    // and a function replaced meanwhile finishes with its copy.
    answer = gAnswer;
  }
  return answer ? answer(request) : PreviewAnswer{};
}

std::shared_ptr<PreviewService> previewService() {
  return previewers().get();
}

void setPreviewService(std::shared_ptr<PreviewService> service) {
  previewers().set(std::move(service));
}

void setPreviewAnswer(std::function<PreviewAnswer(const PreviewRequest&)> answer) {
  std::lock_guard lock(gAnswerMutex);
  gAnswer = std::move(answer);
}

PreviewResult preview(PreviewRequest request) {
  // Only a named settings file is resolved; otherwise settingsPath is passed on as given.
  if (!request.settingsFile.empty()) request.settingsPath = Paths::resolve(request.settingsFile);
  PreviewAnswer answer = previewService()->show(request);
  PreviewResult result;
  result.result = answer.print ? 1 : 0;
  result.pdfOnExit = request.offersPdf && answer.createPdf;
  // The previewer's count wins when it is positive; otherwise the report's count is used, with at
  // least 1, so an answer of 0 with a request of 0 gives 1.
  result.copies = answer.copies > 0 ? answer.copies : std::max(1, request.copies);
  result.pageUnreadable = answer.pageUnreadable;
  return result;
}

}  // namespace rt::report
