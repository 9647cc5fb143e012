/*
 * Keeps a per-thread input source and a mutex-guarded process-wide default; currentInput prefers
 * the thread's own.
 */
#include "runtime/ui/input_source.h"

#include <mutex>

namespace rt::ui {
namespace {
// thread_local needs no lock; a null source here falls back to the default.
thread_local std::shared_ptr<InputSource> tInput;
std::mutex gDefaultMutex;
std::shared_ptr<InputSource> gDefault;
}  // namespace

std::shared_ptr<InputSource> currentInput() {
  if (tInput) return tInput;
  std::lock_guard lock(gDefaultMutex);
  return gDefault;
}

void setThreadInput(std::shared_ptr<InputSource> source) {
  tInput = std::move(source);
}

void setDefaultInput(std::shared_ptr<InputSource> source) {
  std::lock_guard lock(gDefaultMutex);
  gDefault = std::move(source);
}

}  // namespace rt::ui
