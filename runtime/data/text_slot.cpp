#include "runtime/data/text_slot.h"

#include <algorithm>

#include "runtime/core/utf8_text.h"

namespace rt {
namespace {

// Byte length of the first `chars` characters of UTF-8 `s` (all of it when shorter); also
// returns the number of characters counted.
size_t prefixBytes(std::string_view s, size_t chars, size_t& counted) {
  counted = 0;
  size_t i = 0;
  while (i < s.size() && counted < chars) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    i = std::min(s.size(), i + len);
    ++counted;
  }
  return i;
}

}  // namespace

void loadText(std::string& slot, std::string_view text, const Column& column) {
  // Bytes another program wrote in its own code page are read as that code page's characters.
  thread_local std::string repaired;
  if (!isValidUtf8(text)) {
    repaired = toValidUtf8(text);
    text = repaired;
  }
  size_t size = column.size > 0                    ? static_cast<size_t>(column.size)
                : column.type == FieldType::String ? 0
                                                   : std::string_view::npos;
  size_t counted = 0;
  size_t bytes = prefixBytes(text, size, counted);
  slot.assign(text.data(), bytes);
  if (column.type == FieldType::String && counted < size) slot.append(size - counted, ' ');
}

}  // namespace rt
