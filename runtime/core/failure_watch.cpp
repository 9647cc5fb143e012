/*
 * Keeps a per-thread list of live watches: each registers on construction, leaves on destruction,
 * and noteFailure passes text to all.
 */
#include "runtime/core/failure_watch.h"

#include <algorithm>
#include <vector>

namespace rt {

namespace {
thread_local std::vector<FailureWatch*> watches;
}  // namespace

void noteFailure(const std::string& what) {
  for (FailureWatch* w : watches) w->note(what);
}

FailureWatch::FailureWatch() {
  watches.push_back(this);
}

FailureWatch::~FailureWatch() {
  watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
}

}  // namespace rt
