#pragma once
// Message boxes answered by a script, and the session object that puts a script in charge of a
// headless run: while a ScriptSession lives, every thread's windows take their input from the
// script, every message box is answered by its `answer` steps (an unexpected box fails the
// script with the box's text), and the headless report previewer takes its `preview` steps
// (print: print asked; pdf: "Create PDF on Exit" pressed; close: neither).
// Thread-safety: ScriptMessageBoxes may be called from any thread (the runner is guarded);
// create and destroy a ScriptSession on one thread, with no window open.

#include <memory>

#include "runtime/core/message_box.h"
#include "runtime/ui/script_runner.h"

namespace rt::ui {

class ScriptMessageBoxes : public rt::MessageBoxService {
 public:
  explicit ScriptMessageBoxes(std::shared_ptr<ScriptRunner> runner) : runner_(std::move(runner)) {}
  int show(const rt::MessageRequest& request) override {
    return runner_->answerMessageBox(request);
  }

 private:
  std::shared_ptr<ScriptRunner> runner_;
};

class ScriptSession {
 public:
  explicit ScriptSession(std::shared_ptr<ScriptRunner> runner);
  ~ScriptSession();
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  ScriptRunner& runner() { return *runner_; }

 private:
  std::shared_ptr<ScriptRunner> runner_;
};

}  // namespace rt::ui
