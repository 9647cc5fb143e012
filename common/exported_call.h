#pragma once
// How the libraries' entry points run for their caller. Nothing thrown leaves a library through
// any of them (one catch ladder, runtime/ui/guarded_work.h, shared with the procedures started
// on threads of their own):
//   callForHost   an exported procedure (the entry points QEV_EXPORT_PROCEDURE defines): its
//                 answer is the procedure's own outcome (common/work_outcome.h); a failure that
//                 escaped it is not done, told here when it was a read no one told, else with its
//                 text for the caller to tell;
//   guardEntry    any other entry (INIT, KILL, the procedure table, the kit settings, a date
//                 picker, a mail launcher or sender): a failure that escapes it is told here and
//                 a value-returning entry answers its failure value.
// Thread-safety: runs on the caller's thread; the answer's text is the thread's own.

#include <functional>

#include "common/common_export.h"
#include "common/library_exports.h"
#include "common/work_outcome.h"

namespace cmn {

CMN_API QevOutcome callForHost(WorkOutcome (*procedure)());

// Runs `entry`; false when a failure escaped it (told).
CMN_API bool guardEntry(const std::function<void()>& entry);

// Runs `entry` and answers its value, or `failedValue` when a failure escaped it (told).
template <class T, class Entry>
T guardEntry(T failedValue, Entry entry) {
  T value = failedValue;
  if (!guardEntry([&] { value = entry(); })) return failedValue;
  return value;
}

}  // namespace cmn
