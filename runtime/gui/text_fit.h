#pragma once
// Texts shown whole although the window's structure measured them in another font: a one-line
// caption (label, check box, radio button) wider than its control grows to the right, as far as
// the next control on its line or the frame it sits in leaves room, and what still does not fit
// is drawn a little narrower; a caption taller than one line wraps. A list's column shows its
// heading whole, and grows to the cells it shows unless the list's procedure or the user set its
// width.
// Thread-safety: GUI thread only.

#include <QRect>
#include <climits>
#include <vector>

class QTableView;
class QWidget;

namespace rt::gui {

// Fits a one-line caption widget whose structure width is `width` (pixels); `room` is the
// right edge (exclusive) it may grow to, `edge` the inner edge of the frame it sits in, which it
// never crosses even where its structure width would. Idempotent: the same text and room give
// the same fit.
void fitCaption(QWidget& caption, int width, int room, int edge = INT_MAX);

// The right edge a caption at `place` may grow to: the left edge of the nearest of `others` that
// starts right of it on its line, else `limit`.
int roomRightOf(const QRect& place, const std::vector<QRect>& others, int limit);

// Fits the columns of `view` to their texts as drawn: every column at least as wide as its
// heading, and one not in `keep` (0-based: its width was set by the procedure or the user) as
// wide as the cells shown too. The last column fills the list; where what the others leave is
// too narrow for its heading, the others give up what they hold beyond their own heading and
// cells. A column in `userSized` (the user dragged its edge) keeps its width.
void fitColumns(QTableView& view, const std::vector<bool>& keep,
                const std::vector<bool>& userSized = {});

}  // namespace rt::gui
