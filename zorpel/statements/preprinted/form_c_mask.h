#pragma once
// The form C alignment mask: one page of placeholders ("X" for text, "9" for digits) where form C
// prints its values, shifted by the alignment offsets, always previewed so that the user can
// print it from the previewer and lay it over the pre-printed paper. It reads only the company
// file and changes no data file or setting.

#include "common/report/report_run.h"

namespace zorpel {

// Item lines on the mask page.
inline constexpr int kMaskLines = 25;

// Runs the mask shifted by `colLeft` columns and `lineUp` half lines (PrintStatementCMask passes
// the statement module's offsets). With no company record nothing is previewed and the notice
// "Nothing to Preview." is shown.
// Thread-safety: runs on the calling thread with that thread's record buffers.
cmn::ReportRunOutcome runFormCMask(int colLeft, int lineUp);

}  // namespace zorpel
