#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

// Thrown by test hooks in place of ending the process.
struct HaltRequested : std::runtime_error {
  HaltRequested(int exitCode, std::string message)
      : std::runtime_error(message), code(exitCode), text(std::move(message)) {}
  int code;
  std::string text;
};

using HaltHook = std::function<void(int code, std::string_view message)>;

// Replaces the process-wide halt hook (thread-safe); an empty hook restores the default, which
// prints the message to stderr and exits the process.
RT_CORE_API void setHaltHook(HaltHook hook);

// Ends the application with the message. The exit code is never 0: a halt is always a failure, so
// a code whose low 8 bits are 0 (0, 256, -256: the parent would read success) becomes 1. A hook
// that returns instead of throwing or exiting falls through to the default.
[[noreturn]] RT_CORE_API void halt(int code, std::string_view message);

}  // namespace rt
