#pragma once
// Turns a band and its controls into display items on a page: text placed by justification and
// measured with the current text measurer, text blocks wrapped, images fitted.

#include <string>

#include "runtime/core/date_time.h"
#include "runtime/core/text_measure.h"
#include "runtime/report/page.h"
#include "runtime/report/report_export.h"
#include "runtime/report/report_layout.h"

namespace rt::report {

// What the automatic controls show while a band is laid out.
struct LayoutContext {
  const Font* reportFont = nullptr;
  int pageNumber = 1;
  std::string runDate;    // formatted "@d1", for controls without a picture of their own
  std::string runTime;    // formatted "@t3", likewise
  Date runDateValue = 0;  // for a RunDate or RunTime control that names its own picture
  Time runTimeValue = 0;
};

// Lays the visible controls of `band` with the band's top left corner at (x, y).
// Thread-safety: uses the process-wide text measurer; otherwise pure.
RT_REPORT_API void layBand(const Band& band, int x, int y, const LayoutContext& ctx, Page& page);

// The one symbol-font face the forms use; its letter "u" is a right-pointing arrowhead.
inline constexpr const char* kArrowFontFace = "Wingdings 3";

}  // namespace rt::report
