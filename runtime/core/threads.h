#pragma once

#include <cstddef>
#include <functional>

namespace rt {

// Starts body on a new thread (the platform's START) and returns its id (1, 2, ...).
// stackBytes 0 takes the system default; a request below the system minimum is raised to it.
// An exception escaping body is reported on stderr and ends only that thread.
// Per-thread platform state (record buffers, error status, procedure names) is kept in
// thread_local objects, so each started thread gets its own fresh copy.
// Thread-safety: startThread and joinStartedThreads may be called from any thread.
int startThread(std::function<void()> body, std::size_t stackBytes = 0);

// Waits for every thread started so far, including threads they start meanwhile (shutdown).
// Called from a started thread it skips that thread itself.
void joinStartedThreads();

}  // namespace rt
