/*
 * Forwards the accept-loop queries and commands to the calling thread's active window, answering a
 * default when there is none. START runs procedures on threads that share one running count and
 * one first-failure slot. joinStartedProcedures joins those threads, then takes and clears the
 * kept failure.
 */
#include "runtime/ui/accept_loop.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/core/threads.h"
#include "runtime/ui/guarded_work.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui {

int EVENT() {
  auto* w = activeWindow();
  return w ? w->event() : 0;
}
int FIELD() {
  auto* w = activeWindow();
  return w ? w->field() : 0;
}
int KEYCODE() {
  auto* w = activeWindow();
  return w ? w->keyCode() : 0;
}
int ACCEPTED() {
  auto* w = activeWindow();
  return w ? w->accepted() : 0;
}
int FOCUS() {
  auto* w = activeWindow();
  return w ? w->focus() : 0;
}
int CHOICE(int feq) {
  auto* w = activeWindow();
  if (!w) return 0;
  return w->choice(feq == 0 ? w->focus() : feq);
}
std::string CONTENTS(int feq) {
  auto* w = activeWindow();
  return w ? w->contents(feq) : std::string();
}
void SELECT(int feq) {
  if (auto* w = activeWindow()) w->select(feq);
}
void POST(int event, int feq) {
  if (auto* w = activeWindow()) w->post(event, feq);
}
void PRESSKEY(int key) {
  if (auto* w = activeWindow()) w->pressKey(key);
}
void DISPLAY(int feq) {
  if (auto* w = activeWindow()) w->display(feq);
}
bool UPDATE(int feq) {
  auto* w = activeWindow();
  return w ? w->update(feq) : true;
}

namespace {
std::mutex gStartMutex;
std::optional<std::string> gFirstFailure;
std::atomic<int> gRunning{0};

void keepFailure(const std::string& what) {
  std::lock_guard lock(gStartMutex);
  // Only the first failure is kept; later ones are dropped until a join clears the slot.
  if (!gFirstFailure) gFirstFailure = what;
}
}  // namespace

int START(std::function<void()> procedure, std::size_t stackBytes,
          std::shared_ptr<InputSource> input) {
  // Counted before the thread exists, so runningStartedProcedures never misses a procedure just
  // started.
  ++gRunning;
  return rt::startThread(
      [procedure = std::move(procedure), input = std::move(input)] {
        if (input) setThreadInput(input);
        if (auto failure = runGuarded(procedure)) keepFailure(failure->what);
        setThreadInput(nullptr);
        --gRunning;
      },
      stackBytes);
}

void joinStartedProcedures() {
  rt::joinStartedThreads();
  std::optional<std::string> failure;
  {
    std::lock_guard lock(gStartMutex);
    // Cleared under the lock, so a later join does not throw the same failure again.
    failure = std::exchange(gFirstFailure, std::nullopt);
  }
  if (failure) throw std::runtime_error(*failure);
}

int runningStartedProcedures() {
  return gRunning.load();
}

}  // namespace rt::ui
