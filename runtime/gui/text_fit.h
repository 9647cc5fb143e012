#pragma once
// Texts shown whole although the window's structure measured them in another font: a one-line
// caption (label, check box, radio button) wider than its control grows to the right, as far as
// the next control on its line leaves room, and what still does not fit is drawn a little
// narrower; a caption taller than one line wraps. A list's column grows to show its heading and
// the cells it shows, unless the list's procedure or the user set its width.
// Thread-safety: GUI thread only.

#include <QRect>
#include <vector>

class QTableView;
class QWidget;

namespace rt::gui {

// Fits a one-line caption widget whose structure width is `width` (pixels); `room` is the
// right edge (exclusive) it may grow to. Idempotent: the same text and room give the same fit.
void fitCaption(QWidget& caption, int width, int room);

// The right edge a caption at `place` may grow to: the left edge of the nearest of `others` that
// starts right of it on its line, else `limit`.
int roomRightOf(const QRect& place, const std::vector<QRect>& others, int limit);

// Widens the columns of `view` that are narrower than their heading or a cell shown, but never
// a column in `keep` (0-based) and never the last one, which fills the list.
void fitColumns(QTableView& view, const std::vector<bool>& keep);

}  // namespace rt::gui
