#include "runtime/core/quoted_value.h"

#include "runtime/core/utf8_text.h"

namespace rt {

namespace {

// The bytes of the character that starts at `at`; 0 when the byte there starts none.
size_t characterAt(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t size = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (size <= 1 || at + size > text.size()) return size == 1 ? 1 : 0;
  return isValidUtf8(text.substr(at, size)) ? size : 0;
}

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

}  // namespace

std::string quotedValue(std::string_view value) {
  std::string out = "\"";
  size_t at = 0;
  for (size_t shown = 0; at < value.size() && shown < kQuotedChars; ++shown) {
    const size_t size = characterAt(value, at);
    if (size == 0 || (size == 1 && isControl(static_cast<unsigned char>(value[at]))))
      out += '?';
    else
      out += value.substr(at, size);
    at += size == 0 ? 1 : size;
  }
  if (at < value.size()) out += "\u2026";
  return out + "\"";
}

size_t quotedLength(std::string_view value) {
  size_t count = 0;
  for (size_t at = 0; at < value.size(); ++count) {
    const size_t size = characterAt(value, at);
    at += size == 0 ? 1 : size;
  }
  return count;
}

std::string quotedWithLength(std::string_view value) {
  const size_t length = quotedLength(value);
  return quotedValue(value) + " (" + std::to_string(length) +
         (length == 1 ? " character)" : " characters)");
}

}  // namespace rt
