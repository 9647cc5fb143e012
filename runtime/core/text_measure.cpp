#include "runtime/core/text_measure.h"

#include <mutex>

namespace rt {
namespace {

// One em in thousandths of an inch: a point is 1/72 inch.
double emOf(const FontSpec& font) { return font.points * 1000.0 / 72.0; }

// Counts characters, not bytes, so accented UTF-8 text measures like plain text.
size_t charCount(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::mutex gMutex;
std::shared_ptr<TextMeasurer> gCurrent;

}  // namespace

double FixedTextMeasurer::width(std::string_view text, const FontSpec& font) {
  return static_cast<double>(charCount(text)) * 0.6 * emOf(font);
}
double FixedTextMeasurer::ascent(const FontSpec& font) { return 0.8 * emOf(font); }
double FixedTextMeasurer::descent(const FontSpec& font) { return 0.2 * emOf(font); }
double FixedTextMeasurer::height(const FontSpec& font) { return 1.15 * emOf(font); }

TextMeasurer& textMeasurer() {
  static FixedTextMeasurer fixed;
  std::lock_guard lock(gMutex);
  return gCurrent ? *gCurrent : fixed;
}

void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
  std::lock_guard lock(gMutex);
  gCurrent = std::move(measurer);
}

}  // namespace rt
