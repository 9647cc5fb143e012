#pragma once
// Word wrapping for text blocks: breaks text into lines no wider than a given width; and the
// clipping of a one-line text to the width of its cell.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/text_measure.h"
#include "runtime/report/report_export.h"

namespace rt::report {

// Breaks at blanks; a word wider than the whole line is split between characters. Line ends in
// the text ("\n" or "\r\n") always break, and an empty text line stays an empty line. Trailing
// blanks of each line are dropped. Thread-safety: pure function.
RT_REPORT_API std::vector<std::string> wrapText(std::string_view text, double width,
                                                const Font& font, TextMeasurer& measurer);

// The longest beginning of `text`, in whole characters, no wider than `width`: a text is cut at
// the right edge of its cell instead of running into the next one. Thread-safety: pure function.
RT_REPORT_API std::string clipToWidth(std::string_view text, double width, const Font& font,
                                      TextMeasurer& measurer);

}  // namespace rt::report
