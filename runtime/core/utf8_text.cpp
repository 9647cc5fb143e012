/*
 * Checks and repairs UTF-8. sequenceLength accepts only well-formed sequences, and firstInvalid
 * scans with it. toValidUtf8 copies the valid prefix untouched, then goes byte by byte: it keeps
 * each well-formed sequence and re-encodes any other byte as one Windows-1252 or Latin-1
 * character.
 */
#include "runtime/core/utf8_text.h"

#include <cstdint>

namespace rt {
namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the byte there starts none
// (stray continuation bytes, overlong forms, surrogates, values above U+10FFFF, cut sequences).
size_t sequenceLength(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    // Narrowing the second byte rejects overlong three-byte forms (E0 below A0) and surrogates (ED
    // above 9F).
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    // Likewise, F0 below 90 would be overlong, and F4 above 8F would exceed U+10FFFF.
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    // C0, C1, F5..FF and the continuation bytes 80..BF never start a sequence.
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid.
  if (i + len > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < len; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return len;
}

// Windows-1252 for 0x80..0x9F; the five bytes it leaves undefined keep their Latin-1 meaning.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendCodePoint(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes suffice here: callers pass a table value or a single byte, all below 0x10000.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t firstInvalid(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t len = sequenceLength(s, i);
    if (len == 0) return i;
    i += len;
  }
  return std::string_view::npos;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  return firstInvalid(text) == std::string_view::npos;
}

std::string toValidUtf8(std::string_view text) {
  const size_t bad = firstInvalid(text);
  if (bad == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, bad));
  size_t i = bad;
  while (i < text.size()) {
    const size_t len = sequenceLength(text, i);
    if (len > 0) {
      out.append(text.substr(i, len));
      i += len;
      continue;
    }
    const auto b = static_cast<unsigned char>(text[i++]);
    // Only bytes 0x80 and above reach this point, since ASCII always forms a sequence; in "A\xE9",
    // 0xE9 becomes U+00E9, written as C3 A9.
    appendCodePoint(out, b < 0xA0 ? kCp1252High[b - 0x80] : b);
  }
  return out;
}

bool makeValidUtf8(std::string& text) {
  // Invalid text is scanned twice, once here and again inside toValidUtf8.
  if (isValidUtf8(text)) return false;
  text = toValidUtf8(text);
  return true;
}

}  // namespace rt
