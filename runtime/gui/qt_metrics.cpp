/*
 * Helpers that carry runtime window metrics over to Qt: dialog units taken from a font's average
 * letter width and line height, integer scaling with rounding, face-name substitution, packed
 * colour values to QColor, and removal of "&" mnemonic markers from captions.
 */
#include "runtime/gui/qt_metrics.h"

#include <QFontMetrics>
#include <algorithm>
#include <cctype>

namespace rt::gui {

namespace {
bool sameFace(std::string_view a, std::string_view b) {
  // An ASCII case-insensitive comparison that requires equal length.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
  QFontMetrics m(font);
  // The average width over the 52 letters, rounded, as dialog base units are measured.
  const int letters =
      m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Adding 26 before dividing by 52 rounds to the nearest pixel, e.g. 338 gives 7; both values are
  // kept at 1 or more.
  avg_ = std::max(1, (letters + 26) / 52);
  height_ = std::max(1, m.height());
}

int DialogUnits::scale(int v, int mul, int div) {
  // Rounds half away from zero, as MulDiv does.
  const long long p = static_cast<long long>(v) * mul;
  // For v=3, mul=5, div=2: p=15 gives 8 and p=-15 gives -8. div must not be 0.
  const long long q = p >= 0 ? (p + div / 2) / div : -((-p + div / 2) / div);
  return static_cast<int>(q);
}

QString fontFamily(std::string_view face) {
  // An empty face falls back to the same sans family.
  if (face.empty() || sameFace(face, "Microsoft Sans Serif") || sameFace(face, "MS Sans Serif") ||
      sameFace(face, "Tahoma") || sameFace(face, "Segoe UI"))
    return QStringLiteral("Liberation Sans");
  if (sameFace(face, "Fixedsys") || sameFace(face, "Terminal"))
    return QStringLiteral("Liberation Mono");
  return QString::fromStdString(std::string(face));
}

QFont qtFont(std::string_view face, int points, int weight) {
  QFont f(fontFamily(face));
  // A size of 0 or less becomes 8 points, and any weight of 700 or more becomes bold.
  f.setPointSize(points > 0 ? points : 8);
  f.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
  return f;
}

QFont qtFont(const rt::ui::WindowFont& font) {
  return qtFont(font.face, font.size, font.style);
}

QColor qtColour(long colour) {
  // Negative values or values with the top bit set give an invalid QColor. Otherwise the low byte
  // is red, so 0x0000FF is pure red.
  if (colour < 0 || (static_cast<unsigned long>(colour) & 0x80000000ul)) return {};
  const auto c = static_cast<unsigned long>(colour);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

QString plainCaption(std::string_view caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      // "&&" keeps one literal "&" and a single "&" is dropped, so "&&Save &As" becomes "&Save
      // As".
      if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
      continue;
    }
    out += caption[i];
  }
  return QString::fromStdString(out);
}

}  // namespace rt::gui
