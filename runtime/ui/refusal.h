#pragma once
// What the user is told when an entry, a spin box or the editor of a list edited in place
// refuses a value: why it was refused, in a message box of its own ("Invalid Entry", exclamation
// icon, OK). The value stays where it was typed, so the user can correct it.
// Thread-safety: pure functions; tellRefusal shows its box through the message box service of
// the calling thread's front end or script.

#include <string>
#include <string_view>

#include "runtime/core/picture.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

inline constexpr const char* kRefusalTitle = "Invalid Entry";

// Text that `picture` cannot read: not a number, not a date (with how one is typed), longer
// than a string holds.
RT_UI_API std::string unreadableRefusal(const rt::Picture& picture, std::string_view typed);
// A text longer than its picture or its variable holds.
RT_UI_API std::string longerThanRefusal(std::string_view typed, int chars);
// A number typed with more decimal places than its picture keeps (they would be rounded away).
RT_UI_API std::string tooManyPlacesRefusal(std::string_view typed, int places);
// A value read but beyond what its variable holds (an amount with too many digits).
RT_UI_API std::string beyondVariableRefusal(std::string_view typed);
// A negative number where the variable holds none (a check number).
RT_UI_API std::string negativeRefusal(std::string_view typed);
// A whole number outside the range of its spin box.
RT_UI_API std::string outOfRangeRefusal(std::string_view typed, int low, int high);

// Shows the refusal's reason; an empty reason shows nothing.
RT_UI_API void tellRefusal(const std::string& why);

}  // namespace rt::ui
