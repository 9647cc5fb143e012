#pragma once
// The glyphs and advances of the printable ASCII characters of one scaled font, so that the
// common text of reports is measured and placed without cairo's lookups for every character.
// Widths and glyph positions come out exactly as cairo's text functions give them: the same
// advances are added up in the same order. Text with any other byte is left to cairo.

#include <cairo.h>

#include <string_view>
#include <vector>

#include "runtime/report/report_export.h"

namespace rt::report {

// Thread-safety: immutable once made; may be read from any thread.
class RT_REPORT_API AsciiGlyphs {
 public:
  // Keeps a reference to `font` for its lifetime.
  explicit AsciiGlyphs(cairo_scaled_font_t* font);
  ~AsciiGlyphs();
  AsciiGlyphs(const AsciiGlyphs&) = delete;
  AsciiGlyphs& operator=(const AsciiGlyphs&) = delete;

  // Whether the table can stand for cairo on `text`: every byte a printable ASCII character.
  bool covers(std::string_view text) const;
  // The advance of `text` (covered) in the font's user space.
  double width(std::string_view text) const;
  // Appends the glyphs of the characters [first, end) of `text` (covered), placed where cairo
  // places them when it shows all of `text` from (x, y).
  void place(std::string_view text, double x, double y, size_t first, size_t end,
             std::vector<cairo_glyph_t>& out) const;

 private:
  static constexpr int kFirst = 0x20, kCount = 0x7F - 0x20;
  cairo_scaled_font_t* font_ = nullptr;
  bool usable_ = false;
  unsigned long index_[kCount] = {};
  double advance_[kCount] = {};
};

}  // namespace rt::report
