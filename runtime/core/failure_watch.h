#pragma once
// Whether the work a thread does for its caller met a failure it could not get past. The layers
// that tell a failure to the user note it here as they tell it (a read of the data file that
// failed; a run that stopped before its output); a caller that must answer whether the work was
// done (a procedure run for the host) watches its thread while the work runs. A failure is never
// the work's answer: the work was not done, whatever the window or run did after telling it.
// Only the first failure a watch sees is kept: the one that stopped the work.
// Thread-safety: per thread; a watch is made, read and destroyed on one thread.

#include <optional>
#include <string>

#include "runtime/core/core_export.h"

namespace rt {

// Notes `what` (which file and what failed, in the user's words) on every watch of this thread;
// nothing when the thread is not watched.
RT_CORE_API void noteFailure(const std::string& what);

class RT_CORE_API FailureWatch {
 public:
  // Watches this thread until destroyed; inside another watch, a failure counts for both.
  FailureWatch();
  ~FailureWatch();
  FailureWatch(const FailureWatch&) = delete;
  FailureWatch& operator=(const FailureWatch&) = delete;

  // The first failure noted while watching.
  const std::optional<std::string>& failure() const { return failure_; }
  void note(const std::string& what) {
    if (!failure_) failure_ = what;
  }

 private:
  std::optional<std::string> failure_;
};

}  // namespace rt
