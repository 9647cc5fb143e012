#pragma once
// Word wrapping for text blocks: breaks text into lines no wider than a given width.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/text_measure.h"

namespace rt::report {

// Breaks at blanks; a word wider than the whole line is split between characters. Line ends in
// the text ("\n" or "\r\n") always break, and an empty text line stays an empty line. Trailing
// blanks of each line are dropped. Thread-safety: pure function.
std::vector<std::string> wrapText(std::string_view text, double width, const FontSpec& font,
                                  TextMeasurer& measurer);

}  // namespace rt::report
