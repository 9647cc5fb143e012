#pragma once
// The one place where work run for a caller across a boundary (an exported entry point, a
// procedure started on a thread of its own) stops what it throws: nothing thrown goes past it.
// A read that failed is told here when no one told it yet; any other failure is answered as its
// text for the caller to tell (never the object thrown, which may come from a library unloaded
// before it would be caught).
// Thread-safety: runs on the caller's thread.

#include <functional>
#include <optional>
#include <string>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

// A failure that ended the work: what failed, in the user's words, and whether the user was
// told.
struct EscapedFailure {
  std::string what;
  bool told = false;
};

// Runs `work`; answers the failure that escaped it, or none.
RT_UI_API std::optional<EscapedFailure> runGuarded(const std::function<void()>& work);

}  // namespace rt::ui
