#include "runtime/gui/text_fit.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "runtime/gui/list_view.h"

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

void fitCaption(QWidget& caption, int width, int room, int edge) {
  // The caption's own font, without a narrowing from an earlier fit.
  QFont font = caption.font();
  font.setStretch(QFont::AnyStretch);
  caption.setFont(font);
  const int needed = caption.sizeHint().width();
  const int available =
      std::max(1, std::min(std::max(width, room - caption.x()), edge - caption.x()));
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

void fitColumns(QTableView& view, const std::vector<bool>& keep,
                const std::vector<bool>& userSized) {
  const QAbstractItemModel* model = view.model();
  if (!model) return;
  QHeaderView* header = view.horizontalHeader();
  const int columns = model->columnCount();
  const int rows = std::min(model->rowCount(), kRowsMeasured);
  const QFontMetrics cells(view.font());
  auto flag = [](const std::vector<bool>& v, int c) {
    return static_cast<size_t>(c) < v.size() && v[static_cast<size_t>(c)];
  };
  int last = columns - 1;
  while (last >= 0 && view.isColumnHidden(last)) --last;
  if (last < 0) return;
  // What each column must show: its heading, and the cells shown where the column grows to them.
  std::vector<int> needed(static_cast<size_t>(columns), 0);
  for (int c = 0; c <= last; ++c) {
    if (view.isColumnHidden(c) || flag(userSized, c)) continue;
    int need = header->isHidden() ? 0 : header->sectionSizeHint(c);
    for (int r = 0; r < rows; ++r) {
      const QString text = model->index(r, c).data().toString();
      // The cell delegate draws the text from the cell's edge at the column's indent; the
      // column's present width already holds that indent with the text the format meant.
      if (!text.isEmpty())
        need = std::max(need, cells.horizontalAdvance(text) + cells.averageCharWidth());
    }
    needed[static_cast<size_t>(c)] = need;
    const int heading = header->isHidden() ? 0 : header->sectionSizeHint(c);
    // Every heading shows whole; a column whose width nobody set grows to its cells too.
    const int want = flag(keep, c) ? heading : need;
    if (c < last && want > view.columnWidth(c)) view.setColumnWidth(c, want);
  }
  // The last column fills what the others leave of the list: where that is too narrow for its
  // heading, the others give up what they hold beyond their own heading and cells, the widest
  // spare first.
  const auto* lv = qobject_cast<const ListView*>(&view);
  int room = view.width() - 2 * view.frameWidth();
  if (lv && lv->paged()) room -= lv->pageBar()->sizeHint().width();
  int others = 0;
  for (int c = 0; c < last; ++c)
    if (!view.isColumnHidden(c)) others += view.columnWidth(c);
  const int lastHeading = header->isHidden() ? 0 : header->sectionSizeHint(last);
  int missing = lastHeading - (room - others);
  while (missing > 0) {
    int widest = -1, spare = 0;
    for (int c = 0; c < last; ++c) {
      if (view.isColumnHidden(c) || flag(userSized, c)) continue;
      const int s = view.columnWidth(c) - needed[static_cast<size_t>(c)];
      if (s > spare) widest = c, spare = s;
    }
    if (widest < 0) break;  // no room anywhere: the list is cut at its edge
    const int by = std::min(spare, missing);
    view.setColumnWidth(widest, view.columnWidth(widest) - by);
    missing -= by;
  }
}

}  // namespace rt::gui
