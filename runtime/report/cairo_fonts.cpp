/*
 * Supplies cairo fonts for reports. mapFontFace turns a report face into an installed family.
 * FontCache keeps toy font faces keyed by face, bold and italic, and keeps scaled fonts and ASCII
 * tables keyed by those plus the size in hundredths of a point, owning all of them until it is
 * destroyed. CairoTextMeasurer answers every query from its own cache behind one mutex, and widths
 * of printable ASCII text come from the table rather than from cairo. Every scaled font and
 * selected font uses the same unhinted options object.
 */
#include "runtime/report/cairo_fonts.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>

#include "runtime/report/ascii_glyphs.h"

namespace rt::report {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Point sizes are kept to hundredths in cache keys.
int sizeKey(const Font& f) {
  // Rounds to hundredths: 10.004 points gives 1000 and 10.006 gives 1001, so sizes closer together
  // than that share one entry.
  return static_cast<int>(f.points * 100.0 + 0.5);
}

}  // namespace

std::string mapFontFace(std::string_view face) {
  static const std::pair<const char*, const char*> kMap[] = {
      {"arial", "Liberation Sans"},         {"times new roman", "Liberation Serif"},
      {"courier new", "Liberation Mono"},   {"microsoft sans serif", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"}, {"fixedsys", "DejaVu Sans Mono"},
  };
  // The match ignores case, so "ARIAL" and "Arial" both map. An empty face becomes Liberation
  // Sans, and any other face is passed through with its case kept.
  std::string key = lower(face);
  for (const auto& [from, to] : kMap) {
    if (key == from) return to;
  }
  return face.empty() ? std::string("Liberation Sans") : std::string(face);
}

const cairo_font_options_t* reportFontOptions() {
  // Made once by thread-safe static initialization and never destroyed.
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    return o;
  }();
  return options;
}

FontCache::FontCache() = default;

FontCache::~FontCache() {
  // Tables go first, then scaled fonts, then the faces they were made from, so nothing is released
  // while something else still refers to it.
  ascii_.clear();  // the tables hold references to the scaled fonts
  for (auto& [k, s] : scaled_) cairo_scaled_font_destroy(s);
  for (auto& [k, f] : faces_) cairo_font_face_destroy(f);
}

cairo_font_face_t* FontCache::face(const Font& font) {
  // The face key has no size, so one face serves every size.
  Key key{font.face, font.bold, font.italic};
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second;
  cairo_font_face_t* f =
      cairo_toy_font_face_create(mapFontFace(font.face).c_str(),
                                 font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                 font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  faces_.emplace(key, f);
  return f;
}

cairo_scaled_font_t* FontCache::scaled(const Font& font) {
  // The size is rounded in the key, so the scaled font is made at the exact points of the first
  // Font seen for that key.
  auto key = std::make_tuple(font.face, font.bold, font.italic, sizeKey(font));
  auto it = scaled_.find(key);
  if (it != scaled_.end()) return it->second;
  // The em in thousandths of an inch: 10 points gives 138.89.
  double size = font.points * 1000.0 / 72.0;
  cairo_matrix_t fontMatrix, ctm;
  cairo_matrix_init_scale(&fontMatrix, size, size);
  cairo_matrix_init_identity(&ctm);
  cairo_scaled_font_t* s =
      cairo_scaled_font_create(face(font), &fontMatrix, &ctm, reportFontOptions());
  scaled_.emplace(key, s);
  return s;
}

const AsciiGlyphs& FontCache::ascii(const Font& font) {
  auto key = std::make_tuple(font.face, font.bold, font.italic, sizeKey(font));
  auto it = ascii_.find(key);
  if (it == ascii_.end())
    it = ascii_.emplace(key, std::make_unique<AsciiGlyphs>(scaled(font))).first;
  return *it->second;
}

void FontCache::select(cairo_t* cr, const Font& font) {
  cairo_set_font_face(cr, face(font));
  // The same size in user units as scaled() uses, here applied under whatever matrix the context
  // has.
  cairo_set_font_size(cr, font.points * 1000.0 / 72.0);
  cairo_set_font_options(cr, reportFontOptions());
}

double CairoTextMeasurer::width(std::string_view text, const Font& font) {
  // FontCache is not meant to be shared, so this lock also guards the cache and its lazy
  // insertions.
  std::lock_guard lock(mutex_);
  const AsciiGlyphs& ascii = fonts_.ascii(font);
  if (ascii.covers(text)) return ascii.width(text);
  cairo_text_extents_t ext;
  // cairo takes a NUL-terminated string, so the view is copied first.
  std::string s(text);
  cairo_scaled_font_text_extents(fonts_.scaled(font), s.c_str(), &ext);
  return ext.x_advance;
}

double CairoTextMeasurer::ascent(const Font& font) {
  std::lock_guard lock(mutex_);
  cairo_font_extents_t ext;
  cairo_scaled_font_extents(fonts_.scaled(font), &ext);
  return ext.ascent;
}

double CairoTextMeasurer::descent(const Font& font) {
  std::lock_guard lock(mutex_);
  cairo_font_extents_t ext;
  cairo_scaled_font_extents(fonts_.scaled(font), &ext);
  return ext.descent;
}

// cairo's line spacing, which text blocks use as their line height.
double CairoTextMeasurer::height(const Font& font) {
  std::lock_guard lock(mutex_);
  cairo_font_extents_t ext;
  cairo_scaled_font_extents(fonts_.scaled(font), &ext);
  return ext.height;
}

}  // namespace rt::report
