/*
 * Implements fixed-length string operations on UTF-8 text where lengths and positions count
 * characters: a byte of the form 10xxxxxx continues a character, and any other byte starts one.
 * charStarts turns a string into the byte offsets of those starts, so fit, sub and instring can
 * map 1-based character positions to byte ranges without splitting a character. The justify
 * functions strip blanks with the two view helpers, then pad back to the original character
 * length. The comparisons ignore trailing blanks only, and case mapping touches only ASCII and the
 * two-byte Latin-1 letters.
 */
#include "runtime/core/strings.h"

#include <vector>

namespace rt {
namespace {

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Byte offset of each character start, plus the total size at the end.
std::vector<size_t> charStarts(std::string_view s) {
  std::vector<size_t> starts;
  starts.reserve(s.size() + 1);
  for (size_t i = 0; i < s.size(); ++i)
    if (!isContinuation(static_cast<unsigned char>(s[i]))) starts.push_back(i);
  // The closing entry makes starts[k] the byte end of the first k characters and starts.size() - 1
  // the character count.
  starts.push_back(s.size());
  return starts;
}

// Case mapping for ASCII and the Latin-1 letters (U+00C0..U+00DE <-> U+00E0..U+00FE, not x/÷).
std::string mapCase(std::string_view s, bool toUpper) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c < 0x80) {
      if (toUpper && c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
      if (!toUpper && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char n = static_cast<unsigned char>(out[i + 1]);
      // U+00C0..U+00DE encode as C3 80..C3 9E; U+00E0..U+00FE as C3 A0..C3 BE.
      if (toUpper && n >= 0xA0 && n <= 0xBE && n != 0xB7) out[i + 1] = static_cast<char>(n - 0x20);
      if (!toUpper && n >= 0x80 && n <= 0x9E && n != 0x97) out[i + 1] = static_cast<char>(n + 0x20);
      // Skips the second byte of the pair just handled; a lone C3 at the very end matches neither
      // branch and stays as it is.
      ++i;
    }
  }
  return out;
}

std::string_view clipView(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

std::string_view trimLeftView(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

}  // namespace

std::string clip(std::string_view s) {
  return std::string(clipView(s));
}
std::string upper(std::string_view s) {
  return mapCase(s, true);
}
std::string lower(std::string_view s) {
  return mapCase(s, false);
}

size_t charLength(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if (!isContinuation(c)) ++n;
  return n;
}

std::string fit(std::string_view s, size_t width) {
  const std::vector<size_t> starts = charStarts(s);
  const size_t chars = starts.size() - 1;
  // E.g. "Müller AG" at width 3: starts begin 0,1,3,4, so the first 4 bytes, "Mül", are kept.
  if (chars >= width) return std::string(s.substr(0, starts[width]));
  std::string out(s);
  out.append(width - chars, ' ');
  return out;
}

std::string leftJustify(std::string_view s) {
  // Leading blanks are removed and the text is fitted back to the original character length, which
  // moves them to the end: "  ab " becomes "ab   ".
  return fit(trimLeftView(s), charLength(s));
}

std::string rightJustify(std::string_view s) {
  const std::string_view body = clipView(s);
  std::string out(charLength(s) - charLength(body), ' ');
  out.append(body);
  return out;
}

std::string centerJustify(std::string_view s) {
  const std::string_view body = clipView(trimLeftView(s));
  const size_t total = charLength(s), used = charLength(body);
  // An odd leftover goes to the right: with 6 characters and a 3-character body, 1 blank goes left
  // and 2 go right.
  const size_t left = (total - used) / 2;
  std::string out(left, ' ');
  out.append(body);
  out.append(total - used - left, ' ');
  return out;
}

std::string sub(std::string_view s, int start, int length) {
  if (length <= 0) return {};
  const std::vector<size_t> starts = charStarts(s);
  const long chars = static_cast<long>(starts.size()) - 1;
  long first = start, last = static_cast<long>(start) + length - 1;  // 1-based, inclusive
  // Start 0 with length 3 on "abcdef" gives first 1 and last 2, so "ab"; a start past the end
  // makes first > last and returns empty.
  if (first < 1) first = 1;
  if (last > chars) last = chars;
  if (first > last) return {};
  return std::string(s.substr(starts[first - 1], starts[last] - starts[first - 1]));
}

int instring(std::string_view needle, std::string_view haystack, int step, int start) {
  if (needle.empty() || step == 0) return 0;
  const std::vector<size_t> starts = charStarts(haystack);
  const long chars = static_cast<long>(starts.size()) - 1;
  // Only character starts are tried, and the loop stops once pos leaves 1..chars, so a start
  // outside that range, or a step that walks out, finds nothing.
  for (long pos = start; pos >= 1 && pos <= chars; pos += step) {
    const size_t at = starts[pos - 1];
    // compare clamps the count at the end of the haystack, so a needle running past the end
    // compares unequal.
    if (haystack.compare(at, needle.size(), needle) == 0) return static_cast<int>(pos);
  }
  return 0;
}

bool sameText(std::string_view a, std::string_view b) {
  return clipView(a) == clipView(b);
}

bool sameTextNoCase(std::string_view a, std::string_view b) {
  // Folding covers only what mapCase maps, so letters outside ASCII and Latin-1 must match
  // exactly.
  return lower(clipView(a)) == lower(clipView(b));
}

std::string all(std::string_view s, size_t count) {
  std::string out;
  out.reserve(s.size() * count);
  for (size_t i = 0; i < count; ++i) out.append(s);
  return out;
}

}  // namespace rt
