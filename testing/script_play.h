#pragma once
// Plays a procedure under a script, as the host's `run --script` does: the script answers every
// window, message box and previewer the procedure opens, and must be played to its end.
// Thread-safety: test code; the script is the calling thread's input while the procedure runs.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace qev_testing {

struct PlayOptions {
  // How long a step waits for the window it names, open on another thread, to take its turn:
  // a guard against a run that can never go on, far beyond what a loaded machine takes.
  std::chrono::milliseconds waitTimeout{std::chrono::minutes(1)};
  // Waits for the windows the procedure started on threads of their own before checking that
  // the script played to its end.
  bool joinStarted = false;
};

// Runs `procedure` under `script`. Returns "" when the script played through to its end, else
// the error that stopped it (a script error, or any other exception the procedure threw).
std::string playScript(std::string_view script, const std::function<void()>& procedure,
                       PlayOptions options = {});

}  // namespace qev_testing
