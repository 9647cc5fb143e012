/*
 * Breaks text into lines no wider than a width measured by a TextMeasurer, and cuts one line to a
 * width. wrapText splits at line ends and hands each paragraph to wrapParagraph, which adds words
 * greedily and splits a word too wide alone at the character boundaries utf8Next finds;
 * clipToWidth binary-searches those boundaries.
 */
#include "runtime/report/text_wrap.h"

namespace rt::report {
namespace {

// Steps past the byte at i and any UTF-8 continuation bytes (10xxxxxx), so the result is the start
// of the next character or the end of the text.
size_t utf8Next(std::string_view s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

void rtrim(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Wraps one paragraph (no line ends inside).
void wrapParagraph(std::string_view para, double width, const Font& font, TextMeasurer& m,
                   std::vector<std::string>& out) {
  std::string line;
  size_t i = 0;
  while (i < para.size()) {
    size_t wordEnd = para.find(' ', i);
    if (wordEnd == std::string_view::npos) wordEnd = para.size();
    std::string_view word = para.substr(i, wordEnd - i);
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    // An empty word comes from a doubled or leading blank and adds a blank to the line; at the
    // start of a line it is taken whatever the width.
    if (m.width(candidate, font) <= width || (line.empty() && word.empty())) {
      line = std::move(candidate);
    } else {
      if (!line.empty()) {
        rtrim(line);
        out.push_back(std::move(line));
        line.clear();
      }
      // The word alone may still be too wide: split it between characters.
      std::string piece;
      for (size_t c = 0; c < word.size();) {
        size_t next = utf8Next(word, c);
        std::string grown = piece + std::string(word.substr(c, next - c));
        // The first character always goes into a piece, so even a character wider than the whole
        // line still makes progress.
        if (!piece.empty() && m.width(grown, font) > width) {
          out.push_back(std::move(piece));
          piece = std::string(word.substr(c, next - c));
        } else {
          piece = std::move(grown);
        }
        c = next;
      }
      line = std::move(piece);
    }
    i = wordEnd == para.size() ? wordEnd : wordEnd + 1;
  }
  rtrim(line);
  out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, double width, const Font& font,
                                  TextMeasurer& measurer) {
  std::vector<std::string> out;
  size_t start = 0;
  // Runs once past a final line end, so an empty text gives one empty line and "a\n" gives "a" and
  // "".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(start, end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    wrapParagraph(para, width, font, measurer, out);
    start = end + 1;
  }
  return out;
}

std::string clipToWidth(std::string_view text, double width, const Font& font, TextMeasurer& m) {
  if (m.width(text, font) <= width) return std::string(text);
  // Prefix widths grow with the prefix: search the character boundaries for the last that fits.
  std::vector<size_t> ends;
  for (size_t i = 0; i < text.size();) ends.push_back(i = utf8Next(text, i));
  // At 100 per character and width 1000, "Wolfeschlegelstein" (18 characters) starts at low 0,
  // high 18 and ends at low 10, high 11.
  size_t low = 0, high = ends.size();  // the first `low` characters fit; `high` do not
  while (high - low > 1) {
    const size_t mid = (low + high) / 2;
    if (m.width(text.substr(0, ends[mid - 1]), font) <= width)
      low = mid;
    else
      high = mid;
  }
  return std::string(text.substr(0, low == 0 ? 0 : ends[low - 1]));
}

}  // namespace rt::report
