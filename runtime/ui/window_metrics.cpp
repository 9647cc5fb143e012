// Text widths of a window's controls in dialog units.
#include <cmath>

#include "runtime/core/text_measure.h"
#include "runtime/ui/window.h"

namespace rt::ui {

int Window::textWidth(int feq, std::string_view text) const {
  rt::Font font;
  font.face = property(feq, prop::FontName).toString();
  font.points = static_cast<double>(property(feq, prop::FontSize).toInt());
  // A style weight of 700 or more counts as bold.
  font.bold = property(feq, prop::FontStyle).toInt() >= 700;
  // A missing or non-positive font size falls back to 8 points.
  if (font.points <= 0) font.points = 8;
  const auto held = rt::textMeasurer();
  rt::TextMeasurer& m = *held;
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  double average = m.width(kAlphabet, font) / static_cast<double>(kAlphabet.size());
  if (average <= 0) return 0;
  // Four dialog units make one average letter width, so with equal-width characters "abc" gives 3
  // × 4 = 12. The small epsilon keeps an exact multiple from rounding up through float error.
  return static_cast<int>(std::ceil(m.width(text, font) * 4.0 / average - 1e-9));
}

}  // namespace rt::ui
