#pragma once

#include <string_view>

#include "common/common_export.h"

namespace cmn {

// Shows standard file and record message number (1 to 38) in a modal message box on the calling
// thread and returns the pressed button (rt::Button values). first and second are inserted with
// their trailing blanks removed; the error text comes from the calling thread's last runtime error
// (rt::ErrorStatusClass::current()). Messages 1, 3, 4, 5 and 22 end the application after OK, and
// message 2 after No, through rt::halt with a failure exit code. A number outside 1 to 38 shows
// nothing and returns 0.
// Thread-safety: keeps no state; safe on any thread.
CMN_API int ShowWarningMessage(int number, std::string_view first, std::string_view second);
CMN_API int ShowWarningMessage(int number, std::string_view first);
CMN_API void ShowWarningMessage(int number);

}  // namespace cmn
