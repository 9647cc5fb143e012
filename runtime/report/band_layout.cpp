/*
 * Turns the controls of a band into page items. layBand picks each visible control's font (its
 * own, else the band's, else the report's, else a default Font), offsets the control from the
 * band's corner and dispatches on its kind. Text kinds get a left edge from textLeft and then go
 * through addTextLine, which makes a TextItem at rounded coordinates, or one ArrowItem per 'u' for
 * the arrow face. Text blocks are wrapped and cut off at the control's height, and lines, boxes,
 * images and group boxes become their own items. All measuring goes through the process-wide text
 * measurer, which is held for the length of each use.
 */
#include "runtime/report/band_layout.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/picture.h"
#include "runtime/core/value.h"
#include "runtime/report/image_cache.h"
#include "runtime/report/text_wrap.h"

namespace rt::report {
namespace {

// lround rounds halves away from zero, so 12.5 becomes 13 and -12.5 becomes -13.
int toInt(double v) {
  return static_cast<int>(std::lround(v));
}

bool isArrowFont(const Font& f) {
  return f.face == kArrowFontFace;
}

// The font size in thousandths of an inch, at 72 points to the inch: 9 points gives 125.
double emOf(const Font& font) {
  return font.points * 1000.0 / 72.0;
}

// Arrow letters are drawn one em apart (see addTextLine), whatever a fallback font would measure.
double measure(std::string_view text, const Font& font) {
  // For example "uuu" at 9 points measures 3 × 125 = 375, whatever face is actually installed.
  if (isArrowFont(font)) return emOf(font) * static_cast<double>(text.size());
  return textMeasurer()->width(text, font);
}

// Left edge of one line of text inside a control, by the control's justification.
double textLeft(const Control& c, const std::string& text, const Font& font, double x) {
  switch (c.justify) {
    case Justify::Left:
      return x;
    case Justify::Right:
      return x + c.at.w - measure(text, font);
    case Justify::Center:
      return x + (c.at.w - measure(text, font)) / 2.0;
    // Example: x = 1000, w = 2000 and decimalOffset = 300 put the point at 2700, so "12.50" starts
    // at 2700 minus the width of "12". Without a '.', find gives npos, substr keeps the whole text
    // and the number ends at the point.
    case Justify::Decimal: {
      // The decimal point stands `decimalOffset` left of the right edge; a number without one
      // ends there.
      double point = x + c.at.w - c.decimalOffset;
      size_t dot = text.find('.');
      return point - measure(std::string_view(text).substr(0, dot), font);
    }
  }
  // Reached only if justify holds a value that none of the cases names.
  return x;
}

void addTextLine(const Control& c, const std::string& text, const Font& font, double left,
                 double top, Page& page) {
  if (text.empty()) return;
  // `held` keeps the measurer for the whole call, so both ascent lookups use the same one.
  const auto held = textMeasurer();
  TextMeasurer& m = *held;
  if (isArrowFont(font)) {
    // Only the arrow letter is used; each one becomes an arrowhead one em square.
    double em = emOf(font);
    double ascent = m.ascent(font);
    // Every character takes one em but only 'u' draws, so other letters leave blanks. At 9 points
    // the box is 100 wide and 94 tall (93.75 rounded), with its top 94 above the baseline.
    for (char ch : text) {
      if (ch == 'u')
        page.items.emplace_back(ArrowItem{
            {toInt(left), toInt(top + ascent - em * 0.75), toInt(em * 0.8), toInt(em * 0.75)},
            c.penColor});
      left += em;
    }
    return;
  }
  TextItem t;
  t.x = toInt(left);
  // The baseline is the top plus the ascent, rounded just like x.
  t.baseline = toInt(top + m.ascent(font));
  t.font = page.fontIndex(font);
  // Text with no pen color is black, whereas arrowheads take penColor as it is.
  t.color = c.penColor == kNoColor ? kBlack : c.penColor;
  t.text = text;
  page.items.emplace_back(std::move(t));
}

void layImage(const Control& c, int x, int y, Page& page) {
  Rect at{x, y, c.at.w, c.at.h};
  // The smaller ratio keeps the whole image inside the box. A 2000 × 1000 control with a 400 × 400
  // image gives a scale of 2.5 and a 1000 × 1000 image, truncated, at the control's top left.
  if (c.fit == ImageFit::KeepAspect) {
    ImageSize natural = imageNaturalSize(c.image);
    // An image whose natural size is unknown or zero gives no item.
    if (natural.width <= 0 || natural.height <= 0) return;
    double scale = std::min(static_cast<double>(c.at.w) / natural.width,
                            static_cast<double>(c.at.h) / natural.height);
    at.w = static_cast<int>(natural.width * scale);
    at.h = static_cast<int>(natural.height * scale);
  }
  if (at.w <= 0 || at.h <= 0 || c.image.empty()) return;
  page.items.emplace_back(ImageItem{at, c.image});
}

void layGroupBox(const Control& c, const Font& font, int x, int y, Page& page) {
  const auto held = textMeasurer();
  TextMeasurer& m = *held;
  // The frame's top edge runs half an ascent below the control's top, through the middle of the
  // caption's capitals.
  int frameTop = y + toInt(m.ascent(font) / 2);
  int right = x + c.at.w, bottom = y + c.at.h;
  auto line = [&](int x1, int y1, int x2, int y2) {
    page.items.emplace_back(LineItem{x1, y1, x2, y2, c.penWidth, c.penColor});
  };
  line(x, frameTop, x, bottom);
  line(right, frameTop, right, bottom);
  line(x, bottom, right, bottom);
  if (c.text.empty()) {
    line(x, frameTop, right, frameTop);
    return;
  }
  // The top edge leaves a gap for the caption.
  int captionLeft = x + 80;
  int captionRight = captionLeft + toInt(m.width(c.text, font));
  line(x, frameTop, captionLeft - 30, frameTop);
  if (captionRight + 30 < right) line(captionRight + 30, frameTop, right, frameTop);
  // The caption is placed from the control's top y, so its baseline is y plus the ascent.
  addTextLine(c, c.text, font, captionLeft, y, page);
}

}  // namespace

void layBand(const Band& band, int x, int y, const LayoutContext& ctx, Page& page) {
  static const Font kDefaultFont;
  const Font& bandFont = band.font ? *band.font : (ctx.reportFont ? *ctx.reportFont : kDefaultFont);
  for (const Control& c : band.controls) {
    if (c.hidden) continue;
    const Font& font = c.font ? *c.font : bandFont;
    int cx = x + c.at.x, cy = y + c.at.y;
    switch (c.kind) {
      case ControlKind::String:
        addTextLine(c, c.text, font, textLeft(c, c.text, font, cx), cy, page);
        break;
      case ControlKind::PageNumber: {
        // The page number is plain decimal and takes no picture.
        std::string text = std::to_string(ctx.pageNumber);
        addTextLine(c, text, font, textLeft(c, text, font, cx), cy, page);
        break;
      }
      case ControlKind::RunDate:
      case ControlKind::RunTime: {
        const bool date = c.kind == ControlKind::RunDate;
        // A control without a picture shows the preformatted strings; one with a picture formats
        // the raw date or time value as an integer Value.
        const std::string text =
            c.picture.empty()
                ? (date ? ctx.runDate : ctx.runTime)
                : rt::format(
                      Value(static_cast<long long>(date ? ctx.runDateValue : ctx.runTimeValue)),
                      c.picture);
        addTextLine(c, text, font, textLeft(c, text, font, cx), cy, page);
        break;
      }
      case ControlKind::TextBlock: {
        const auto held = textMeasurer();
        TextMeasurer& m = *held;
        double lineHeight = m.height(font);
        double top = cy;
        for (const std::string& line : wrapText(c.text, c.at.w, font, m)) {
          // A line is stopped when its bottom would pass the block's bottom by more than half a
          // unit; a height of 0 means no limit. With cy 0, h 300 and a line height of 150, the
          // lines at 0 and 150 fit, and the third, ending at 450, is cut.
          if (c.at.h > 0 && top + lineHeight > cy + c.at.h + 0.5) break;  // the block is full
          addTextLine(c, line, font, textLeft(c, line, font, cx), top, page);
          top += lineHeight;
        }
        break;
      }
      case ControlKind::Line:
        // The line runs to the opposite corner of the control's rectangle, so a zero height gives
        // a horizontal line.
        page.items.emplace_back(LineItem{cx, cy, cx + c.at.w, cy + c.at.h, c.penWidth, c.penColor});
        break;
      case ControlKind::Box:
        page.items.emplace_back(
            BoxItem{{cx, cy, c.at.w, c.at.h}, c.penWidth, c.penColor, c.fillColor});
        break;
      case ControlKind::Image:
        layImage(c, cx, cy, page);
        break;
      case ControlKind::GroupBox:
        layGroupBox(c, font, cx, cy, page);
        break;
    }
  }
}

}  // namespace rt::report
