#include "runtime/ui/file_dialog.h"

#include <mutex>

namespace rt::ui {

FileDialogService::~FileDialogService() = default;

namespace {

std::mutex gMutex;
std::shared_ptr<FileDialogService> gService;
std::function<FileDialogAnswer(const FileDialogRequest&)> gAnswer;

}  // namespace

void setFileDialogService(std::shared_ptr<FileDialogService> service) {
  std::lock_guard lock(gMutex);
  gService = std::move(service);
}

void setFileDialogAnswer(std::function<FileDialogAnswer(const FileDialogRequest&)> answer) {
  std::lock_guard lock(gMutex);
  gAnswer = std::move(answer);
}

FileDialogAnswer chooseFiles(const FileDialogRequest& request) {
  std::shared_ptr<FileDialogService> service;
  std::function<FileDialogAnswer(const FileDialogRequest&)> answerFn;
  {
    std::lock_guard lock(gMutex);
    service = gService;
    answerFn = gAnswer;
  }
  FileDialogAnswer answer;
  if (service) answer = service->choose(request);
  else if (answerFn) answer = answerFn(request);
  if (!answer.chosen || answer.files.empty()) return {};
  for (auto& f : answer.files)
    if (f.is_relative()) f = request.folder / f;
  if (!request.multiple) answer.files.resize(1);
  return answer;
}

}  // namespace rt::ui
