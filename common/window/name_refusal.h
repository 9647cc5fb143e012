#pragma once
// The one refusal of a file or folder name typed or set for what a run writes (a CSV copy, a bank
// file): the gate's reason (rt::outputNameProblem, rt::fileNameProblem and the like) with "Please
// Re-enter.", titled "Invalid Entry" as every entry's refusal is, the focus back on the entry.
// Thread-safety: the window's thread (the message box service of its front end or script).

#include <string>

#include "common/common_export.h"

namespace rt::ui {
class Window;
}

namespace cmn {

// Shows `problem` as above and selects `focus` in `w`; false, showing nothing, when `problem` is
// empty (the name may be used).
CMN_API bool refusedName(rt::ui::Window& w, const std::string& problem, int focus);

}  // namespace cmn
