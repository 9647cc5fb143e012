/*
 * Builds a runner from the script text, sets its wait timeout, and keeps a session on it while the
 * procedure runs. The try turns any exception from the procedure, from joining started windows or
 * from the end-of-script check into the returned message; an empty string means the run succeeded.
 */
#include "testing/script_play.h"

#include <exception>

#include "runtime/ui/accept_loop.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"

namespace qev_testing {

std::string playScript(std::string_view script, const std::function<void()>& procedure,
                       PlayOptions options) {
  auto runner = rt::ui::ScriptRunner::fromString(std::string(script));
  runner->setWaitTimeout(options.waitTimeout);
  rt::ui::ScriptSession session(runner);
  try {
    procedure();
    if (options.joinStarted) rt::ui::joinStartedProcedures();
    // Checked only after the procedure, and after any started windows have been joined, so that
    // steps those windows still had to play count toward the end of the script.
    runner->expectFinished();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace qev_testing
