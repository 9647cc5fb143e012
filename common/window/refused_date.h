#pragma once
// Date entries whose typed text, refused as no date, opens the date picker rather than the
// refusal's box: the picker starts on the date the entry holds; a date picked is taken in the
// entry as if typed (its own steps run on it), and a picker cancelled gives the entry the focus
// back with the text as typed.
// Thread-safety: on the thread of the window's procedure.

#include <initializer_list>

#include "common/common_export.h"
#include "runtime/core/date_time.h"

namespace rt::ui {
class Window;
}

namespace cmn {

// Marks the entries of the open window whose refused text opens the picker.
CMN_API void pickDateOnRefusal(rt::ui::Window& w, std::initializer_list<int> entries);

// On the Rejected event of an entry marked so: runs `picker` (a library's date picker) on the
// entry's date and takes its answer. True when it took the event.
CMN_API bool takeRefusedDate(rt::ui::Window& w, rt::Date (*picker)(rt::Date));

}  // namespace cmn
