#include "runtime/core/halt.h"

#include <cstdlib>
#include <iostream>
#include <mutex>

namespace rt {

namespace {

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}

HaltHook& installedHook() {
  static HaltHook h;
  return h;
}

}  // namespace

void setHaltHook(HaltHook hook) {
  std::lock_guard lock(hookMutex());
  installedHook() = std::move(hook);
}

void halt(int code, std::string_view message) {
  // The parent sees only the low 8 bits of an exit code: 256 or -256 would read as success.
  if ((code & 0xFF) == 0) code = 1;
  HaltHook hook;
  {
    std::lock_guard lock(hookMutex());
    hook = installedHook();
  }
  if (hook) hook(code, message);
  if (!message.empty()) std::cerr << message << std::endl;
  std::exit(code);
}

}  // namespace rt
