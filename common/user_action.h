#pragma once
// A row of the user-action log (QEVUSERACTIONS): who did what, in which company and module,
// and when. Written only when a user is signed in; the user code is the one QEVUSERS holds for
// the signed-in user (blank when it has no row).
// Thread-safety: QEVUSERS and QEVUSERACTIONS must be open on the calling thread.

#include <string>

#include "common/common_export.h"
#include "common/work_outcome.h"

namespace cmn {

// Appends the row. Answers why it could not be written, in the user's words; empty when it was
// written or nobody is signed in. A lost log row never stops the work it records, but its caller
// tells it (tellUserActionNotWritten) and the work is not done.
[[nodiscard]] CMN_API std::string writeUserAction(const std::string& module,
                                                  const std::string& action,
                                                  const std::string& detail);

// Why the row just refused by QEVUSERACTIONS could not be written, in the user's words.
CMN_API std::string userActionFailure();

// Tells once that the log row of `work` (e.g. "the check register run") could not be written,
// naming the file, and answers the work's outcome: not done, told.
CMN_API WorkOutcome tellUserActionNotWritten(const std::string& work, const std::string& why);

}  // namespace cmn
