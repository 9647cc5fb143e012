/*
 * Sizes list columns on a double-click in the data area, and separately writes a list format into
 * a control's column properties. A sizer binds to one window at Init and keeps each registered
 * list with its queue. TakeEvent filters events down to a data-zone double-click on a registered,
 * focused list and calls ResizeColumn. ResizeColumn measures the header and every row's formatted
 * cell in the list's font, or the font of that row's cell style, through one shared measuring
 * record. It then writes the widest result as the column width and recomputes the width of the
 * column's group. Kill clears everything so that Init can bind again.
 */
#include "common/window/list_column_sizer.h"

#include <cmath>

#include "runtime/core/picture.h"
#include "runtime/core/text_measure.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/window.h"

namespace cmn {

namespace {

namespace prop = rt::ui::prop;

// The alert slot for the double-click, and the mouse-down zone that means a data cell rather than
// the header.
constexpr int kDoubleClickSlot = 255;
constexpr int kDataZone = 1;

rt::Font fontOf(const std::string& face, int size, int style) {
  rt::Font f;
  f.face = face;
  f.points = size;
  // Style weights of 700 and above count as bold; the default 400 does not.
  f.bold = style >= 700;
  return f;
}

// Trimming the picture's padding keeps spaces from widening a column; text made only of spaces
// measures as empty.
std::string clippedRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string leftJustified(std::string s) {
  std::size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

}  // namespace

void applyListFormat(rt::ui::Window& w, int list, const rt::ui::ListFormat& format) {
  // Columns are numbered from 1.
  int column = 0;
  for (const rt::ui::ListColumn& c : format.columns) {
    ++column;
    auto set = [&](std::string_view name, const rt::Value& v) {
      w.setProperty(list, name, v, column);
    };
    set(prop::ColumnExists, 1);
    set(prop::ColumnResizable, c.resizable ? 1 : 0);
    set(prop::ColumnWidth, c.width);
    set(prop::ColumnHeader, rt::Value(c.header));
    set(prop::ColumnPicture, rt::Value(c.picture));
    set(prop::ColumnFieldNo, c.queueField);
    set(prop::ColumnGroup, c.group + 1);  // 0: no group
    set(prop::ColumnColor, c.colourFields ? 1 : 0);
    set(prop::ColumnIcon, 0);
    set(prop::ColumnCellStyle, 0);
    // Exactly one of the four offsets receives the indent: any justification other than left,
    // right or centre counts as decimal.
    const bool left = c.justify == rt::ui::Justify::Left;
    const bool right = c.justify == rt::ui::Justify::Right;
    const bool centre = c.justify == rt::ui::Justify::Centre;
    set(prop::ColumnLeftOffset, left ? c.indent : 0);
    set(prop::ColumnRightOffset, right ? c.indent : 0);
    set(prop::ColumnCenterOffset, centre ? c.indent : 0);
    set(prop::ColumnDecimalOffset, !left && !right && !centre ? c.indent : 0);
    const bool hl = c.headerJustify == rt::ui::Justify::Left;
    const bool hr = c.headerJustify == rt::ui::Justify::Right;
    const bool hc = c.headerJustify == rt::ui::Justify::Centre;
    set(prop::HeaderLeftOffset, hl ? c.headerIndent : 0);
    set(prop::HeaderRightOffset, hr ? c.headerIndent : 0);
    set(prop::HeaderCenterOffset, hc ? c.headerIndent : 0);
    set(prop::HeaderDecimalOffset, !hl && !hr && !hc ? c.headerIndent : 0);
  }
}

void ListColumnSizerClass::Init(rt::ui::Window& window) {
  // A second Init is ignored until Kill, even for another window.
  if (initialized_) return;
  initialized_ = true;
  window_ = &window;
  lists_.clear();
  measure_ = MeasuringControl{};
}

void ListColumnSizerClass::AddListBox(rt::ui::Window& window, int list, rt::ui::ListQueue& queue) {
  if (!initialized_) Init(window);
  // Adding a list again keeps its first queue and does not repeat the alert.
  if (find(list)) return;
  lists_.push_back({list, &queue});
  if (rt::ui::Control* c = window_->control(list))
    c->alert(kDoubleClickSlot, rt::ui::key::MouseLeft2);
}

const ListColumnSizerClass::Entry* ListColumnSizerClass::find(int list) const {
  for (const Entry& e : lists_)
    if (e.control == list) return &e;
  return nullptr;
}

bool ListColumnSizerClass::TakeEvent() {
  if (!initialized_ || !window_) return false;
  rt::ui::Window& w = *window_;
  if (w.event() != rt::ui::event::AlertKey || w.keyCode() != rt::ui::key::MouseLeft2) return false;
  const int list = w.focus();
  if (!find(list)) return false;
  // A double-click on the header or outside the cells is not taken, so it reaches the window as
  // usual.
  if (w.property(list, prop::MouseDownZone).toInt() != kDataZone) return false;
  ResizeColumn(list, static_cast<int>(w.property(list, prop::MouseDownField).toInt()));
  return true;
}

void ListColumnSizerClass::giveListFont(int list) {
  rt::ui::Window& w = *window_;
  measure_.fontName = w.property(list, prop::FontName).toString();
  measure_.fontSize = static_cast<int>(w.property(list, prop::FontSize).toInt());
  measure_.fontStyle = static_cast<int>(w.property(list, prop::FontStyle).toInt());
  measure_.charSet = static_cast<long>(w.property(list, prop::ListCharSet).toInt());
}

// Gives 0 when there is no text or no usable average width.
int ListColumnSizerClass::measuredWidth() const {
  if (measure_.text.empty()) return 0;
  const auto held = rt::textMeasurer();
  rt::TextMeasurer& m = *held;
  const rt::ui::Window& w = *window_;
  // One dialog unit is a quarter of the window font's average character width.
  rt::Font base = fontOf(w.property(0, prop::FontName).toString(),
                         static_cast<int>(w.property(0, prop::FontSize).toInt()),
                         static_cast<int>(w.property(0, prop::FontStyle).toInt()));
  double average = m.width("x", base);
  if (average <= 0) return 0;
  double width =
      m.width(measure_.text, fontOf(measure_.fontName, measure_.fontSize, measure_.fontStyle));
  // Text is converted to dialog units at 4 per average character. "Loc" in fixed metrics measures
  // 3 averages, giving 12. The small epsilon stops an exact multiple from rounding up through
  // floating-point error.
  return static_cast<int>(std::ceil(width * 4.0 / average - 1e-9));
}

void ListColumnSizerClass::ResizeColumn(int list, int column) {
  if (!initialized_ || !window_) return;
  const Entry* entry = find(list);
  if (!entry) return;
  rt::ui::Window& w = *window_;
  auto col = [&](std::string_view name) { return w.property(list, name, column); };
  // Missing, fixed and hidden (width 0 or less) columns keep their width.
  if (!col(prop::ColumnExists).isTrue() || !col(prop::ColumnResizable).isTrue()) return;
  if (col(prop::ColumnWidth).toInt() <= 0) return;

  int width = 0;
  const std::string header = col(prop::ColumnHeader).toString();
  if (!header.empty()) {
    giveListFont(list);
    measure_.text = header;
    // The header indents are read without a column number.
    long indents = w.property(list, prop::HeaderLeftOffset).toInt() +
                   w.property(list, prop::HeaderRightOffset).toInt() +
                   w.property(list, prop::HeaderCenterOffset).toInt() +
                   w.property(list, prop::HeaderDecimalOffset).toInt();
    // The header needs 2 units plus twice its indents: "Loc" with no indent gives 12 + 2 = 14.
    width = measuredWidth() + 2 + 2 * static_cast<int>(indents);
  }
  const int field = static_cast<int>(col(prop::ColumnFieldNo).toInt());
  const bool hasIcon = col(prop::ColumnIcon).isTrue();
  const bool hasColours = col(prop::ColumnColor).isTrue();
  const bool cellStyles = col(prop::ColumnCellStyle).isTrue();
  const std::string picture = col(prop::ColumnPicture).toString();
  const long dataIndents =
      col(prop::ColumnLeftOffset).toInt() + col(prop::ColumnRightOffset).toInt() +
      col(prop::ColumnCenterOffset).toInt() + col(prop::ColumnDecimalOffset).toInt();
  const rt::ui::ListQueue& q = *entry->queue;
  for (std::size_t row = 0; row < q.size(); ++row) {
    // The list font is reloaded for every row, so one row's cell style does not carry over to the
    // next.
    giveListFont(list);
    if (cellStyles) {
      // The style number sits after the cell, its icon field and its four colour fields. With
      // field 2, an icon and colours, it is field 2 + 1 + 1 + 4 = 8.
      int styleField = field + 1 + (hasIcon ? 1 : 0) + (hasColours ? 4 : 0);
      int style = static_cast<int>(q.get(row, styleField).toInt());
      // Only the style properties that are set (non-empty or non-zero) override the list font.
      if (w.property(list, prop::StyleFontName, style).toString() != "")
        measure_.fontName = w.property(list, prop::StyleFontName, style).toString();
      if (w.property(list, prop::StyleFontSize, style).toInt() != 0)
        measure_.fontSize = static_cast<int>(w.property(list, prop::StyleFontSize, style).toInt());
      if (w.property(list, prop::StyleFontStyle, style).toInt() != 0)
        measure_.fontStyle =
            static_cast<int>(w.property(list, prop::StyleFontStyle, style).toInt());
      if (w.property(list, prop::StyleCharSet, style).toInt() != 0)
        measure_.charSet = static_cast<long>(w.property(list, prop::StyleCharSet, style).toInt());
    }
    rt::Value v = q.get(row, field);
    std::string text = picture.empty() ? v.toString() : rt::Picture::parse(picture).format(v);
    measure_.text = clippedRight(leftJustified(text));
    int t = measuredWidth() + 2 * static_cast<int>(dataIndents);
    if (hasIcon)
      t += measure_.fontSize + static_cast<int>(w.property(list, prop::LineHeight).toInt()) -
           measure_.fontSize;
    // Each cell needs its width plus 1. "Warehouse" with indent 2 gives 36 + 4 + 1 = 41, kept only
    // if it beats the header or an earlier row.
    if (t + 1 > width) width = t + 1;
  }
  w.setProperty(list, prop::ColumnWidth, width, column);

  const long group = col(prop::ColumnGroup).toInt();
  long sum = 0;
  // The group width is the sum of every existing column whose stored group equals this column's
  // group.
  for (int c = 1; w.property(list, prop::ColumnExists, c).isTrue(); ++c)
    if (w.property(list, prop::ColumnGroup, c).toInt() == group)
      sum += w.property(list, prop::ColumnWidth, c).toInt();
  w.setProperty(list, prop::GroupWidth, rt::Value(sum), column);
  // Clearing the text makes any later measurement return 0 until new text is set.
  measure_.text.clear();
}

void ListColumnSizerClass::Kill() {
  if (!initialized_) return;
  initialized_ = false;
  measure_ = MeasuringControl{};
  lists_.clear();
}

}  // namespace cmn
