#pragma once
// How an exported procedure runs for its caller (the entry points QEV_EXPORT_PROCEDURE defines,
// and those a library lists by hand): the procedure runs while its thread is watched
// (runtime/core/failure_watch.h), and nothing it throws leaves the library. Its answer says
// whether it did its work:
//   done          nothing failed;
//   not done      a failure was told while it ran (a window whose opening read failed, a run
//   stopped
//                 by a failed read, a record it could not write): `told`, with the first failure;
//                 or a read failure escaped it (told here once if no one told it) or another
//                 failure escaped it: its text, for the caller to tell.
// Thread-safety: runs on the caller's thread; the answer's text is the thread's own.

#include "common/common_export.h"
#include "common/library_exports.h"

namespace cmn {

CMN_API QevOutcome callForHost(void (*procedure)());

}  // namespace cmn
