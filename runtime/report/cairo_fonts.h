#pragma once
// Fonts for cairo: the report faces mapped onto the Debian fonts, cached font faces, and a text
// measurer with real metrics.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

#include "runtime/core/text_measure.h"

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _cairo cairo_t;

namespace rt::report {

class AsciiGlyphs;

// The installed family that stands for a report face ("Arial" -> "Liberation Sans" and so on);
// an unknown face is passed to fontconfig as it is.
std::string mapFontFace(std::string_view face);

// Font options every context uses, so widths agree between PNG and PDF: no metric hinting, no
// outline hinting. The returned object is process-wide and immutable.
const cairo_font_options_t* reportFontOptions();

// Cairo font faces and scaled fonts for each Font. Scaled fonts are made at the size in
// thousandths of an inch with an identity device matrix, which is what measuring needs.
// Thread-safety: not shared; each renderer owns one (CairoTextMeasurer guards its own).
class FontCache {
 public:
  FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  cairo_font_face_t* face(const Font& font);
  cairo_scaled_font_t* scaled(const Font& font);
  // The printable ASCII glyphs of scaled(font).
  const AsciiGlyphs& ascii(const Font& font);
  // Selects the font on a context whose user unit is a thousandth of an inch.
  void select(cairo_t* cr, const Font& font);

 private:
  using Key = std::tuple<std::string, bool, bool>;
  std::map<Key, cairo_font_face_t*> faces_;
  std::map<std::tuple<std::string, bool, bool, int>, cairo_scaled_font_t*> scaled_;
  std::map<std::tuple<std::string, bool, bool, int>, std::unique_ptr<AsciiGlyphs>> ascii_;
};

// Real metrics through cairo and fontconfig, in thousandths of an inch.
// Thread-safety: all members may be called from any thread (one internal mutex).
class CairoTextMeasurer : public TextMeasurer {
 public:
  double width(std::string_view text, const Font& font) override;
  double ascent(const Font& font) override;
  double descent(const Font& font) override;
  double height(const Font& font) override;

 private:
  std::mutex mutex_;
  FontCache fonts_;
};

}  // namespace rt::report
