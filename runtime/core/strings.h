#pragma once
// Fixed-length string helpers. Text is UTF-8; lengths and positions count characters.
// Thread-safety: pure functions, safe from any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

std::string clip(std::string_view s);  // trailing blanks removed
std::string upper(std::string_view s);
std::string lower(std::string_view s);
// Assignment to STRING(width): truncated or padded with blanks to `width` characters.
std::string fit(std::string_view s, size_t width);
// Justify within the same length.
std::string leftJustify(std::string_view s);
std::string rightJustify(std::string_view s);
std::string centerJustify(std::string_view s);
// `length` characters from the 1-based `start`, clamped to the string.
std::string sub(std::string_view s, int start, int length);
// 1-based character position of `needle` in `haystack` trying positions start, start+step, ...;
// 0 when not found (or for an empty needle).
int instring(std::string_view needle, std::string_view haystack, int step = 1, int start = 1);
bool sameText(std::string_view a, std::string_view b);        // equal ignoring trailing blanks
bool sameTextNoCase(std::string_view a, std::string_view b);  // same, ignoring case too
size_t charLength(std::string_view utf8);
// `count` copies of `s`.
std::string all(std::string_view s, size_t count);

}  // namespace rt
