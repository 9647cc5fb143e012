#pragma once
// Text that enters the program (data written by other programs, typed input) made valid UTF-8, so
// that everything downstream (fonts, PDF text, comparisons) can rely on it.
// Thread-safety: pure functions, safe from any thread.

#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

RT_CORE_API bool isValidUtf8(std::string_view text);

// The text itself when it is valid UTF-8. Otherwise every byte that does not belong to a
// well-formed UTF-8 sequence is read as a Windows-1252 character (the code page such data is
// written in) and stored as that character's UTF-8 form: "A\xE9" becomes "Aé". Nothing is dropped
// and the number of characters stays the same, so fixed-width fields keep their width.
RT_CORE_API std::string toValidUtf8(std::string_view text);
// The same in place; returns false when the text was valid and is unchanged.
RT_CORE_API bool makeValidUtf8(std::string& text);

}  // namespace rt
