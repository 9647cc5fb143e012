#include "runtime/core/text_measure.h"

#include "runtime/core/service_registry.h"

namespace rt {
namespace {

// One em in thousandths of an inch: a point is 1/72 inch.
double emOf(const Font& font) {
  return font.points * 1000.0 / 72.0;
}

// Counts characters, not bytes, so accented UTF-8 text measures like plain text.
size_t charCount(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

ServiceRegistry<TextMeasurer>& measurers() {
  static ServiceRegistry<TextMeasurer> registry(sharedFallback<TextMeasurer, FixedTextMeasurer>());
  return registry;
}

}  // namespace

double FixedTextMeasurer::width(std::string_view text, const Font& font) {
  return static_cast<double>(charCount(text)) * 0.6 * emOf(font);
}
double FixedTextMeasurer::ascent(const Font& font) {
  return 0.8 * emOf(font);
}
double FixedTextMeasurer::descent(const Font& font) {
  return 0.2 * emOf(font);
}
double FixedTextMeasurer::height(const Font& font) {
  return 1.15 * emOf(font);
}

std::shared_ptr<TextMeasurer> textMeasurer() {
  return measurers().get();
}

void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
  measurers().set(std::move(measurer));
}

}  // namespace rt
