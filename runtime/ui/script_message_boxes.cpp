#include "runtime/ui/script_message_boxes.h"

#include "runtime/ui/input_source.h"

namespace rt::ui {

ScriptSession::ScriptSession(std::shared_ptr<ScriptRunner> runner) : runner_(std::move(runner)) {
  setDefaultInput(runner_);
  rt::setMessageBoxService(std::make_shared<ScriptMessageBoxes>(runner_));
}

ScriptSession::~ScriptSession() {
  rt::setMessageBoxService(nullptr);
  setDefaultInput(nullptr);
}

}  // namespace rt::ui
