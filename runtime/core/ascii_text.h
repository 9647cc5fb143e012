#pragma once
// Text for outside files that must hold plain characters: a line break or tab inside a name would
// split a record, and a letter of more than one byte would push every later field of a fixed-width
// record out of its positions.
// Thread-safety: pure functions, safe from any thread.

#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

// True for the characters that are not text on a line: C0 controls (line feed, carriage return,
// tab...), DEL, the C1 controls U+0080 to U+009F and the Unicode line and paragraph separators.
bool isControlCharacter(char32_t c);

// The UTF-8 text with every control character (above) replaced by one blank; everything else,
// letters outside ASCII included, stays as it is.
RT_CORE_API std::string blankControlCharacters(std::string_view utf8);

// The UTF-8 text as ASCII: control characters become one blank each, Latin letters lose their
// accents ("é" -> "e") or are spelt out ("ß" -> "ss", "Æ" -> "AE"), typographic quotes and dashes
// become their ASCII forms, and every other character becomes "?". Bytes that are not UTF-8 are
// read as Windows-1252 first (utf8_text.h). The result may hold more characters than the text.
RT_CORE_API std::string toAscii(std::string_view utf8);

}  // namespace rt
