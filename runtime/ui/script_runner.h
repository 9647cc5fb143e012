#pragma once
// Plays a parsed script (script.h) as the user of the windows: an InputSource that performs
// one step per request of a waiting window, and the answers for message boxes and the report
// previewer. A step that does not match the screen fails the script with a ScriptError naming
// the line, the step, the window and what it showed; once failed, every later request (on any
// thread) throws the same error, so the host ends with a non-zero exit.
//
// Windows: `window "T"` makes T the script's current window; control steps apply to it and fail
// when another window is waiting for input, unless T is open on another thread (then the asking
// window waits for its turn, up to the wait timeout).
// Thread-safety: all members are guarded by one mutex; one runner may serve several threads.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/input_source.h"
#include "runtime/ui/script.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

class Window;
class Control;

class RT_UI_API ScriptRunner : public InputSource {
 public:
  explicit ScriptRunner(std::vector<ScriptStep> steps, std::string name = "<string>");
  static std::shared_ptr<ScriptRunner> fromString(std::string_view text);
  static std::shared_ptr<ScriptRunner> fromFile(const std::string& path);

  bool pending(Window& w) override;
  void nextAction(Window& w) override;

  // The next step must be `preview print|close|pdf`; returns that word.
  std::string takePreviewStep(std::string_view report = "");

  // The next step must be `files ...`: the files it names (as written), or nullopt for
  // `files cancel`.
  std::optional<std::vector<std::string>> takeFilesStep(std::string_view dialog = "");

  bool finished() const;
  // Throws ScriptError when steps are left unplayed (the run ended early) or the script failed.
  void expectFinished() const;
  std::optional<std::string> failure() const;
  void setWaitTimeout(std::chrono::milliseconds t);

 private:
  bool pendingLocked(Window& w) const;  // pending() with the mutex held
  [[noreturn]] void failLocked(const ScriptStep* step, const std::string& what);
  // Plays a control step on the window; true when it was a user action.
  bool play(Window& w, const ScriptStep& step);
  // Plays the next step on a message-box window: it must be an `answer` that matches the box.
  void answerBox(Window& box);
  Control& resolve(Window& w, const ScriptStep& step, const ScriptArg& ref);
  std::string describe(Window& w) const;

  std::vector<ScriptStep> steps_;
  std::string name_;
  size_t next_ = 0;
  std::string context_;
  std::optional<std::string> failure_;
  const ScriptStep* maskedStep_ = nullptr;  // a step that types into or checks a masked entry
  // A guard against a run that can never go on, far beyond what a loaded machine takes.
  std::chrono::milliseconds waitTimeout_{std::chrono::minutes(1)};
  mutable std::mutex mutex_;
  std::condition_variable turn_;
};

}  // namespace rt::ui
