#pragma once
// A second machine sharing this one's folders, as far as process ids go: `work` runs in a child
// process of a new pid namespace with its own /proc, so its pids mean nothing here and this
// machine's nothing there (hosts on one network share see each other's folders the same way).
// Needs root (a new pid and mount namespace); without it the run is Unavailable and the test
// skips. The child ends with _exit: what it records stays in it, and it answers by its result.
// Thread-safety: call from the test's thread.

#include <functional>

namespace qev_testing {

enum class OtherMachineRun { Done, Failed, Unavailable };

// Runs `work` on the other machine and waits for it to end: Done when it returned true.
OtherMachineRun runOnOtherMachine(const std::function<bool()>& work);

}  // namespace qev_testing
