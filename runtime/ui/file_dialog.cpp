/*
 * Routes an open-file or folder request to the installed dialog service, or, when none is
 * installed, to the installed answer function, and shapes what comes back. chooseFiles copies both
 * under their own guards and calls them without holding the lock. It turns a cancelled or empty
 * answer into the default cancelled answer, anchors relative paths at the request's folder and
 * cuts a single-file answer to one path. chooseFolder builds a folder-only request on top of
 * chooseFiles.
 */
#include "runtime/ui/file_dialog.h"

#include <mutex>

#include "runtime/core/service_registry.h"

namespace rt::ui {

FileDialogService::~FileDialogService() = default;

namespace {

// No fallback service: without one the headless answer function answers.
ServiceRegistry<FileDialogService>& dialogs() {
  static ServiceRegistry<FileDialogService> registry;
  return registry;
}

std::mutex gAnswerMutex;
std::function<FileDialogAnswer(const FileDialogRequest&)> gAnswer;

}  // namespace

void setFileDialogService(std::shared_ptr<FileDialogService> service) {
  dialogs().set(std::move(service));
}

void setFileDialogAnswer(std::function<FileDialogAnswer(const FileDialogRequest&)> answer) {
  std::lock_guard lock(gAnswerMutex);
  gAnswer = std::move(answer);
}

FileDialogAnswer chooseFiles(const FileDialogRequest& request) {
  const std::shared_ptr<FileDialogService> service = dialogs().get();
  std::function<FileDialogAnswer(const FileDialogRequest&)> answerFn;
  {
    std::lock_guard lock(gAnswerMutex);
    // The function is copied under the mutex so it runs outside the lock; a concurrent
    // setFileDialogAnswer replaces only the global, not this copy.
    answerFn = gAnswer;
  }
  FileDialogAnswer answer;
  if (service)
    answer = service->choose(request);
  else if (answerFn)
    answer = answerFn(request);
  // A chosen answer with no files counts as cancelled, so callers see chosen false with an empty
  // list.
  if (!answer.chosen || answer.files.empty()) return {};
  for (auto& f : answer.files)
    if (f.is_relative()) f = request.folder / f;
  // files is non-empty here, so this keeps exactly the first path.
  if (!request.multiple) answer.files.resize(1);
  return answer;
}

bool chooseFolder(const std::string& title, std::string& folder) {
  FileDialogRequest request;
  request.title = title;
  request.folder = std::filesystem::path(folder).lexically_normal();
  request.folderOnly = true;
  const FileDialogAnswer answer = chooseFiles(request);
  if (!answer.chosen) return false;
  // front() exists because a chosen answer always holds at least one file here; a lone "/" keeps
  // its slash.
  folder = answer.files.front().lexically_normal().string();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return true;
}

}  // namespace rt::ui
