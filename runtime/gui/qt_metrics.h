#pragma once
// Conversions between the window runtime's description and Qt: dialog units to pixels from a
// font's metrics, the structures' font faces and Windows colours to Qt fonts and colours, and
// captions with '&' access keys to label text.
// Thread-safety: pure functions and a value type; QFontMetrics needs a QGuiApplication.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "runtime/gui/gui_export.h"
#include "runtime/ui/window_def.h"

namespace rt::gui {

// Dialog units of one font: horizontally a quarter of the font's average character width,
// vertically an eighth of its character height, rounded to the nearest pixel.
class RT_GUI_API DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  DialogUnits(int averageCharWidth, int charHeight) : avg_(averageCharWidth), height_(charHeight) {}

  int x(int du) const { return scale(du, avg_, 4); }
  int y(int du) const { return scale(du, height_, 8); }
  QRect rect(int x, int y, int w, int h) const {
    return {this->x(x), this->y(y), this->x(w), this->y(h)};
  }
  // Pixels back to whole dialog units (rounded), for widths the user changes.
  int toDuX(int px) const { return scale(px, 4, avg_); }
  int toDuY(int px) const { return scale(px, 8, height_); }
  int averageCharWidth() const { return avg_; }
  int charHeight() const { return height_; }

 private:
  static int scale(int v, int mul, int div);
  int avg_;
  int height_;
};

// The font family a face name is drawn with here: faces that fontconfig does not map by itself
// ("Microsoft Sans Serif", "MS Sans Serif", "Fixedsys") get a metric-close free font.
QString fontFamily(std::string_view face);
RT_GUI_API QFont qtFont(const rt::ui::WindowFont& font);
RT_GUI_API QFont qtFont(std::string_view face, int points, int weight);

// A Windows colour 0x00BBGGRR; -1 and system colour codes (high bit set) give an invalid QColor,
// which callers read as "keep the default".
QColor qtColour(long colour);

// "&Print" -> "Print" and "&&" -> "&": a caption as a plain label shows it.
QString plainCaption(std::string_view caption);
// A caption for widgets that take '&' as their access key themselves (buttons, checks, tabs).
inline QString mnemonicCaption(std::string_view caption) {
  return QString::fromStdString(std::string(caption));
}

}  // namespace rt::gui
