/*
 * Caches, for one cairo scaled font, the glyph index and horizontal advance of each of the kCount
 * characters from kFirst, so text in that range is measured and laid out without asking cairo
 * again. The constructor keeps a reference to the font, released by the destructor. It marks the
 * table usable only once every character has mapped to exactly one glyph with no vertical advance.
 * covers() has to pass before width() or place() index the tables, since neither checks its range.
 */
#include "runtime/report/ascii_glyphs.h"

#include <cairo.h>

namespace rt::report {

AsciiGlyphs::AsciiGlyphs(cairo_scaled_font_t* font) : font_(cairo_scaled_font_reference(font)) {
  if (cairo_scaled_font_status(font_) != CAIRO_STATUS_SUCCESS) return;
  for (int i = 0; i < kCount; ++i) {
    const char c = static_cast<char>(kFirst + i);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, &c, 1, &glyphs, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS ||
        count != 1) {
      cairo_glyph_free(glyphs);
      return;
    }
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(font_, glyphs, 1, &e);
    index_[i] = glyphs[0].index;
    advance_[i] = e.x_advance;
    cairo_glyph_free(glyphs);
    // Text that also moves down the page is left to cairo.
    if (e.y_advance != 0 || cairo_scaled_font_status(font_) != CAIRO_STATUS_SUCCESS) return;
  }
  usable_ = true;
}

AsciiGlyphs::~AsciiGlyphs() {
  cairo_scaled_font_destroy(font_);
}

bool AsciiGlyphs::covers(std::string_view text) const {
  if (!usable_) return false;
  for (const char c : text)
    if (c < kFirst || c >= kFirst + kCount) return false;
  return true;
}

double AsciiGlyphs::width(std::string_view text) const {
  double x = 0;
  // No range check: callers test covers() first.
  for (const char c : text) x += advance_[c - kFirst];
  return x;
}

void AsciiGlyphs::place(std::string_view text, double x, double y, size_t first, size_t end,
                        std::vector<cairo_glyph_t>& out) const {
  // x still advances over the characters before `first`, so the glyphs for [first, end) land where
  // they would in the whole line. For first = 2, two widths are added but no glyph is placed for
  // them.
  for (size_t i = 0; i < end; ++i) {
    const int c = text[i] - kFirst;
    if (i >= first) out.push_back(cairo_glyph_t{index_[c], x, y});
    x += advance_[c];
  }
}

}  // namespace rt::report
