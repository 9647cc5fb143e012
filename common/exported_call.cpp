#include "common/exported_call.h"

#include <optional>
#include <string>

#include "runtime/core/message_box.h"
#include "runtime/core/thread_text.h"
#include "runtime/ui/guarded_work.h"

namespace cmn {

QevOutcome callForHost(WorkOutcome (*procedure)()) {
  // The answer's text lives until the thread's next call (kept by the runtime, not in this
  // library's own thread-local storage: see runtime/core/thread_text.h).
  std::optional<WorkOutcome> outcome;
  if (auto escaped = rt::ui::runGuarded([&] { outcome = procedure(); })) {
    return {0, escaped->told ? 1 : 0, rt::keepThreadText(escaped->what), 0};
  }
  switch (outcome->state()) {
    case WorkOutcome::State::Done:
      return {1, 0, nullptr, 1};
    case WorkOutcome::State::NotRun:
      return {1, 0, nullptr, 0};
    case WorkOutcome::State::Failed:
      break;
  }
  return {0, outcome->told() ? 1 : 0, rt::keepThreadText(outcome->why()), 0};
}

bool guardEntry(const std::function<void()>& entry) {
  auto escaped = rt::ui::runGuarded(entry);
  if (!escaped) return true;
  if (!escaped->told) {
    try {
      rt::message("This step could not be completed: " + escaped->what, "QEV", rt::Icon::Hand,
                  rt::Button::Ok);
    } catch (...) {  // a box its script did not expect: the script's own failure says so
    }
  }
  return false;
}

}  // namespace cmn
