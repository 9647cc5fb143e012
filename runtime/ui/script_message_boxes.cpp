/*
 * Installs the hooks that let a script stand in for the user: the runner becomes the default
 * input, message boxes become runtime windows, and the previewer and file dialog ask the runner
 * for their next step. Each callback holds its own shared pointer to the runner, and the
 * destructor clears the hooks in reverse order.
 */
#include "runtime/ui/script_message_boxes.h"

#include "runtime/core/message_box.h"
#include "runtime/report/preview_service.h"
#include "runtime/ui/file_dialog.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/message_box_window.h"

namespace rt::ui {

ScriptSession::ScriptSession(std::shared_ptr<ScriptRunner> runner) : runner_(std::move(runner)) {
  setDefaultInput(runner_);
  rt::setMessageBoxService(std::make_shared<WindowMessageBoxes>());
  // The headless previewer takes the script's `preview` steps.
  rt::report::setPreviewAnswer([runner = runner_](const rt::report::PreviewRequest& request) {
    std::string what = runner->takePreviewStep(request.jobName);
    rt::report::PreviewAnswer answer;
    answer.print = what == "print";
    answer.createPdf = what == "pdf";
    return answer;
  });
  // The file dialog takes the script's `files` steps.
  setFileDialogAnswer([runner = runner_](const FileDialogRequest& request) {
    FileDialogAnswer answer;
    // A files step of cancel yields no value, so chosen stays false.
    if (auto files = runner->takeFilesStep(request.title)) {
      answer.chosen = true;
      answer.files.assign(files->begin(), files->end());
    }
    return answer;
  });
}

ScriptSession::~ScriptSession() {
  setFileDialogAnswer({});
  rt::report::setPreviewAnswer({});
  rt::setMessageBoxService(nullptr);
  setDefaultInput(nullptr);
}

}  // namespace rt::ui
