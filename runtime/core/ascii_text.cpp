/*
 * Turns UTF-8 text into text fit for plain-character files. Both public functions first run the
 * input through toValidUtf8 and then walk it one code point at a time with decode, which assumes
 * valid UTF-8 and so depends on that step. blankControlCharacters copies each code point's own
 * bytes unless it is a control character, while toAscii also swaps every non-ASCII code point for
 * asciiFor's ASCII form.
 */
#include "runtime/core/ascii_text.h"

#include <cstdint>

#include "runtime/core/utf8_text.h"

namespace rt {
namespace {

// ASCII forms of U+00C0 to U+017F (Latin-1 letters and Latin Extended-A).
constexpr const char* kLatinLetters[0x180 - 0xC0] = {
    "A", "A", "A",  "A",  "A", "A", "AE", "C",  "E",  "E", "E", "E", "I",  "I",  "I", "I", "D", "N",
    "O", "O", "O",  "O",  "O", "x", "O",  "U",  "U",  "U", "U", "Y", "TH", "ss", "a", "a", "a", "a",
    "a", "a", "ae", "c",  "e", "e", "e",  "e",  "i",  "i", "i", "i", "d",  "n",  "o", "o", "o", "o",
    "o", "?", "o",  "u",  "u", "u", "u",  "y",  "th", "y", "A", "a", "A",  "a",  "A", "a", "C", "c",
    "C", "c", "C",  "c",  "C", "c", "D",  "d",  "D",  "d", "E", "e", "E",  "e",  "E", "e", "E", "e",
    "E", "e", "G",  "g",  "G", "g", "G",  "g",  "G",  "g", "H", "h", "H",  "h",  "I", "i", "I", "i",
    "I", "i", "I",  "i",  "I", "i", "IJ", "ij", "J",  "j", "K", "k", "k",  "L",  "l", "L", "l", "L",
    "l", "L", "l",  "L",  "l", "N", "n",  "N",  "n",  "N", "n", "n", "N",  "n",  "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R",  "r",  "R",  "r", "S", "s", "S",  "s",  "S", "s", "S", "s",
    "T", "t", "T",  "t",  "T", "t", "U",  "u",  "U",  "u", "U", "u", "U",  "u",  "U", "u", "U", "u",
    "W", "w", "Y",  "y",  "Y", "Z", "z",  "Z",  "z",  "Z", "z", "s",
};

// Decodes the code point at s[i] of valid UTF-8 and advances i past it.
char32_t decode(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three, else
  // four; 0xC3 gives two.
  size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  // A sequence cut short by the end of the text is shortened so that no byte past s is read.
  if (i + len > s.size()) len = s.size() - i;
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  // For "é" (C3 A9): 0xC3 & 0x1F = 3, then (3 << 6) | (0xA9 & 0x3F) = 0xC0 | 0x29 = U+00E9.
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return cp;
}

std::string_view asciiFor(char32_t c) {
  if (c < 0x80) return {};    // handled by the caller
  if (c == 0xA0) return " ";  // no-break space
  // The table is indexed from U+00C0, so U+00E9 reads entry 0x29.
  if (c >= 0xC0 && c < 0x180) return kLatinLetters[c - 0xC0];
  switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032:
      return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
      return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
      return "-";
    case 0x2026:
      return "...";
    default:
      return "?";
  }
}

}  // namespace

bool isControlCharacter(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string blankControlCharacters(std::string_view utf8) {
  const std::string text = toValidUtf8(utf8);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // The start is kept so that a code point that stays is appended as its original bytes.
    const size_t start = i;
    const char32_t c = decode(text, i);
    if (isControlCharacter(c))
      out += ' ';
    else
      out.append(text, start, i - start);
  }
  return out;
}

std::string toAscii(std::string_view utf8) {
  const std::string text = toValidUtf8(utf8);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = decode(text, i);
    // The control test comes before the ASCII test so that tab, line feed and DEL become blanks
    // rather than being copied.
    if (isControlCharacter(c))
      out += ' ';
    else if (c < 0x80)
      out += static_cast<char>(c);
    else
      out += asciiFor(c);
  }
  return out;
}

}  // namespace rt
