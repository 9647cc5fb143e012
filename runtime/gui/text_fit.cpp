#include "runtime/gui/text_fit.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <algorithm>

namespace rt::gui {

namespace {
// How much narrower a caption may be drawn (percent of the font's own width) before it is left
// cut: further, letters start to run into each other.
constexpr int kNarrowestStretch = 75;
// Cells measured per column: the page a list shows, not a whole file held in a queue.
constexpr int kRowsMeasured = 200;
}  // namespace

int roomRightOf(const QRect& place, const std::vector<QRect>& others, int limit) {
  int room = limit;
  for (const QRect& r : others)
    if (r.left() > place.left() && r.top() <= place.bottom() && r.bottom() >= place.top())
      room = std::min(room, r.left());
  return room;
}

void fitCaption(QWidget& caption, int width, int room) {
  // The caption's own font, without a narrowing from an earlier fit.
  QFont font = caption.font();
  font.setStretch(QFont::AnyStretch);
  caption.setFont(font);
  const int needed = caption.sizeHint().width();
  const int available = std::max(width, room - caption.x());
  caption.resize(std::clamp(needed, width, available), caption.height());
  if (needed <= available) return;
  // Narrower letters by the share missing, then a step at a time while the text (most of the
  // caption: a box's indicator is the rest) still does not fit.
  for (int stretch = std::max(kNarrowestStretch, 100 * available / std::max(1, needed));;
       --stretch) {
    font.setStretch(stretch);
    caption.setFont(font);
    if (stretch <= kNarrowestStretch || caption.sizeHint().width() <= available) break;
  }
}

void fitColumns(QTableView& view, const std::vector<bool>& keep) {
  const QAbstractItemModel* model = view.model();
  if (!model) return;
  QHeaderView* header = view.horizontalHeader();
  const int columns = model->columnCount();
  const int rows = std::min(model->rowCount(), kRowsMeasured);
  const QFontMetrics cells(view.font());
  int last = columns - 1;
  while (last >= 0 && view.isColumnHidden(last)) --last;
  for (int c = 0; c < last; ++c) {
    if (view.isColumnHidden(c) ||
        (static_cast<size_t>(c) < keep.size() && keep[static_cast<size_t>(c)]))
      continue;
    int needed = header->isHidden() ? 0 : header->sectionSizeHint(c);
    for (int r = 0; r < rows; ++r) {
      const QString text = model->index(r, c).data().toString();
      // The cell delegate draws the text from the cell's edge at the column's indent; the
      // column's present width already holds that indent with the text the format meant.
      if (!text.isEmpty())
        needed = std::max(needed, cells.horizontalAdvance(text) + cells.averageCharWidth());
    }
    if (needed > view.columnWidth(c)) view.setColumnWidth(c, needed);
  }
}

}  // namespace rt::gui
