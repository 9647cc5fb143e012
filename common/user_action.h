#pragma once
// A row of the user-action log (QEVUSERACTIONS): who did what, in which company and module,
// and when. Written only when a user is signed in; the user code is the one QEVUSERS holds for
// the signed-in user (blank when it has no row).
// Thread-safety: QEVUSERS and QEVUSERACTIONS must be open on the calling thread.

#include <string>

#include "common/common_export.h"

namespace cmn {

// Appends the row. The insert is not checked: a lost log row never stops the work it records.
CMN_API void writeUserAction(const std::string& module, const std::string& action,
                             const std::string& detail);

}  // namespace cmn
