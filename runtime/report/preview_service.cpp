#include "runtime/report/preview_service.h"

#include <mutex>

#include "runtime/core/paths.h"

namespace rt::report {
namespace {

std::mutex gMutex;
std::shared_ptr<PreviewService> gService;
std::function<PreviewAnswer(const PreviewRequest&)> gAnswer;

}  // namespace

PreviewAnswer HeadlessPreviewService::show(const PreviewRequest& request) {
  std::function<PreviewAnswer(const PreviewRequest&)> answer;
  {
    std::lock_guard lock(gMutex);
    answer = gAnswer;
  }
  return answer ? answer(request) : PreviewAnswer{};
}

PreviewService& previewService() {
  static HeadlessPreviewService headless;
  std::lock_guard lock(gMutex);
  return gService ? *gService : headless;
}

void setPreviewService(std::shared_ptr<PreviewService> service) {
  std::lock_guard lock(gMutex);
  gService = std::move(service);
}

void setPreviewAnswer(std::function<PreviewAnswer(const PreviewRequest&)> answer) {
  std::lock_guard lock(gMutex);
  gAnswer = std::move(answer);
}

PreviewResult preview(PreviewRequest request) {
  if (!request.settingsFile.empty()) request.settingsPath = Paths::resolve(request.settingsFile);
  PreviewAnswer answer = previewService().show(request);
  PreviewResult result;
  result.result = answer.print ? 1 : 0;
  result.pdfOnExit = request.offersPdf && answer.createPdf;
  result.copies = answer.copies > 0 ? answer.copies : std::max(1, request.copies);
  return result;
}

}  // namespace rt::report
