#pragma once

#include <cstddef>
#include <functional>

#include "runtime/core/core_export.h"

namespace rt {

// Starts body on a new thread (the platform's START) and returns its id (1, 2, ...).
// stackBytes 0 takes the system default. A size is a minimum: the procedures' stack sizes were
// set for the 4GL's frames, far smaller than those of this C++ runtime and SQLite (and much
// smaller again than under a sanitizer), so a request below kMinimumStackBytes is raised to it
// rather than let a window's thread overflow its stack.
// An exception escaping body is reported on stderr and ends only that thread.
// Per-thread platform state (record buffers, error status, procedure names) is kept in
// thread_local objects, so each started thread gets its own fresh copy.
// Thread-safety: startThread and joinStartedThreads may be called from any thread.
inline constexpr std::size_t kMinimumStackBytes = 2 * 1024 * 1024;
RT_CORE_API int startThread(std::function<void()> body, std::size_t stackBytes = 0);

// Waits for every thread started so far, including threads they start meanwhile (shutdown).
// Called from a started thread it skips that thread itself.
RT_CORE_API void joinStartedThreads();

// How many started threads have not been joined yet (running, or ended and waiting for a join).
RT_CORE_API std::size_t unjoinedThreads();

}  // namespace rt
