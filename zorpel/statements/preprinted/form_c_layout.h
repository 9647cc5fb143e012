#pragma once
// The form C statement layout for pre-printed paper, its alignment mask (placeholders "X" and
// "9" where form C prints its values) and the alignment that shifts both by the offsets the
// alignment window hands over. Measures in thousandths of an inch.
// Thread-safety: pure functions, safe from any thread.

#include "runtime/report/report_layout.h"

namespace zorpel {

rt::report::ReportLayout formCLayout();
rt::report::ReportLayout formCMaskLayout();

// One alignment column is 80 thousandths of an inch, one half line 50.
inline constexpr int kAlignColumn = 80;
inline constexpr int kAlignHalfLine = 50;
// The item line's height once the layout is shifted (its designed height is 177).
inline constexpr int kShiftedLineHeight = 125;

// Shifts a form C or mask layout by `colLeft` columns (positive moves right) and `lineUp` half
// lines (positive moves down). With both 0 nothing changes. Otherwise the page header, the item
// lines (then 125 apart), the message band and the totals band each move by the offsets.
void alignFormC(rt::report::ReportLayout& layout, int colLeft, int lineUp);

}  // namespace zorpel
