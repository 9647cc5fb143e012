#pragma once
// How a message or a label shows a value a user typed or a file holds (a name in a shared settings
// file, the text of an entry, a row of the data file): in double quotes, short enough to read, and
// with nothing in it that could change how the rest of the text is shown. A settings file any
// member of the folder's group may write can hold megabytes under one key, and a message box with
// all of it takes minutes to show; so the quote holds at most kQuotedChars characters and then
// "…". Blanks stay as they are, so a leading blank shows inside the quotes. A character that is
// not drawn as itself shows as "?", and so does a byte that belongs to no UTF-8 character: the
// control characters (C0, DEL, C1), the format characters (the bidirectional marks, embeddings,
// overrides and isolates among them, zero-width characters, the soft hyphen), the other characters
// Unicode has drawn as nothing by default (the combining grapheme joiner, the Hangul fillers, the
// variation selectors) and the line and paragraph separators; any of them would break a line, hide
// text, or draw the rest of the message reversed. Lengths count characters, not bytes.
// A host name is cut at its front instead, as its end says whose server it is.
// Thread-safety: pure functions, safe from any thread.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

// The most characters of a value a message quotes.
inline constexpr size_t kQuotedChars = 60;

// `value` in double quotes as above: "ABC", or its first kQuotedChars characters and "…".
RT_CORE_API std::string quotedValue(std::string_view value);
// The same without the quotes, for a message whose own wording puts the value in bare ("Email
// address not found for C100"): every character not drawn as itself as "?", cut the same way.
RT_CORE_API std::string shownValue(std::string_view value);
// A host name as quotedValue quotes it, but when too long its last kQuotedChars characters after
// "…": "…eu-west-1.mailhost.other-example.net".
RT_CORE_API std::string quotedHostName(std::string_view host);
// The same followed by the value's length, for a message whose reason is the length:
// "ABC…" (100000 characters).
RT_CORE_API std::string quotedWithLength(std::string_view value);
// The characters of `value` as quotedValue counts them: a byte that belongs to no UTF-8
// character counts as one.
RT_CORE_API size_t quotedLength(std::string_view value);

// Whether the character `c` is one a quote shows as "?" (above).
RT_CORE_API bool isUnshownCharacter(char32_t c);
// Whether `value` holds such a character (bytes that are no UTF-8 are not counted here).
RT_CORE_API bool holdsUnshownCharacter(std::string_view value);

}  // namespace rt
