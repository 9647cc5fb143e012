#pragma once
// The session object that puts a script in charge of a headless run: while a ScriptSession
// lives, every thread's windows take their input from the script, message boxes are modal
// windows of this runtime (message_box_window.h) that the script's `answer` steps press (an
// unexpected box fails the script with the box's text), and the headless report previewer takes
// its `preview` steps (print: print asked; pdf: "Create PDF on Exit" pressed; close: neither),
// and the headless file dialog its `files` steps.
// Thread-safety: create and destroy a ScriptSession on one thread, with no window open.

#include <memory>

#include "runtime/ui/script_runner.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

class RT_UI_API ScriptSession {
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
