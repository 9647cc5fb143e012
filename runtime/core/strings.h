#pragma once
// Fixed-length string helpers. Text is UTF-8; lengths and positions count characters.
// Thread-safety: pure functions, safe from any thread.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

RT_CORE_API std::string clip(std::string_view s);  // trailing blanks removed
RT_CORE_API std::string upper(std::string_view s);
RT_CORE_API std::string lower(std::string_view s);
// Assignment to STRING(width): truncated or padded with blanks to `width` characters.
RT_CORE_API std::string fit(std::string_view s, size_t width);
// Justify within the same length.
RT_CORE_API std::string leftJustify(std::string_view s);
RT_CORE_API std::string rightJustify(std::string_view s);
RT_CORE_API std::string centerJustify(std::string_view s);
// `length` characters from the 1-based `start`, clamped to the string.
RT_CORE_API std::string sub(std::string_view s, int start, int length);
// 1-based character position of `needle` in `haystack` trying positions start, start+step, ...;
// 0 when not found (or for an empty needle).
RT_CORE_API int instring(std::string_view needle, std::string_view haystack, int step = 1,
                         int start = 1);
RT_CORE_API bool sameText(std::string_view a,
                          std::string_view b);  // equal ignoring trailing blanks
RT_CORE_API bool sameTextNoCase(std::string_view a, std::string_view b);  // same, ignoring case too
RT_CORE_API size_t charLength(std::string_view utf8);
// `count` copies of `s`.
RT_CORE_API std::string all(std::string_view s, size_t count);

}  // namespace rt
