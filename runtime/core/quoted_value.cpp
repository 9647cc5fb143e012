#include "runtime/core/quoted_value.h"

#include <algorithm>
#include <iterator>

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

// The code point of the valid character of `size` bytes at `at`.
char32_t codePointAt(std::string_view text, size_t at, size_t size) {
  const auto byte = [&](size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]));
  };
  if (size == 1) return byte(0);
  char32_t c = byte(0) & (0xFF >> (size + 1));
  for (size_t i = 1; i < size; ++i) c = (c << 6) | (byte(i) & 0x3F);
  return c;
}

struct Range {
  char32_t first, last;
};

// The characters drawn as nothing, in order: Unicode's format characters (general category Cf)
// and its default-ignorable code points (DerivedCoreProperties.txt, Default_Ignorable_Code_Point:
// the combining grapheme joiner, the Hangul fillers, the variation selectors, the tags and the
// code points kept for more of them), as of Unicode 15.0.
constexpr Range kNotDrawn[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},
    {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};
}  // namespace

bool isUnshownCharacter(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;  // C0, DEL, C1
  if (c == 0x2028 || c == 0x2029) return true;            // line and paragraph separators
  const auto* r = std::lower_bound(std::begin(kNotDrawn), std::end(kNotDrawn), c,
                                   [](const Range& range, char32_t v) { return range.last < v; });
  return r != std::end(kNotDrawn) && r->first <= c;
}

bool holdsUnshownCharacter(std::string_view value) {
  for (size_t at = 0; at < value.size();) {
    const size_t size = characterAt(value, at);
    if (size != 0 && isUnshownCharacter(codePointAt(value, at, size))) return true;
    at += size == 0 ? 1 : size;
  }
  return false;
}

namespace {

// The characters of `text` from byte `at` on, at most `most` of them, each one not drawn as itself
// as "?"; `at` ends after the last one taken.
std::string shownCharacters(std::string_view text, size_t& at, size_t most) {
  std::string out;
  for (size_t shown = 0; at < text.size() && shown < most; ++shown) {
    const size_t size = characterAt(text, at);
    if (size == 0 || isUnshownCharacter(codePointAt(text, at, size)))
      out += '?';
    else
      out += text.substr(at, size);
    at += size == 0 ? 1 : size;
  }
  return out;
}

}  // namespace

std::string shownValue(std::string_view value) {
  size_t at = 0;
  std::string out = shownCharacters(value, at, kQuotedChars);
  if (at < value.size()) out += "\u2026";
  return out;
}

std::string quotedValue(std::string_view value) {
  return "\"" + shownValue(value) + "\"";
}

std::string quotedHostName(std::string_view host) {
  const size_t length = quotedLength(host);
  if (length <= kQuotedChars) return quotedValue(host);
  size_t at = 0;
  shownCharacters(host, at, length - kQuotedChars);
  return "\"\u2026" + shownCharacters(host, at, kQuotedChars) + "\"";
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
