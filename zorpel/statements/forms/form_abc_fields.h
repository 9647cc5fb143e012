#pragma once
// Building blocks of the pre-printed statement forms A, B and C: value fields placed at exact
// positions (thousandths of an inch, relative to their band), fixed placeholder texts, bands, and
// filling a field through the display picture it declares.
// Thread-safety: pure functions, except fillField, which works on the caller's report.

#include <string>
#include <string_view>

#include "runtime/core/value.h"
#include "runtime/report/report.h"
#include "runtime/report/report_layout.h"

namespace zorpel {

// The width of one digit of Arial 10, in thousandths of an inch. A numeric field declared without
// a width is as wide as its picture's characters, so its last digit lands where the paper's box
// ends whatever the amount.
inline constexpr int kArial10DigitWidth = 77;

// A text or date field: left-aligned at (x, y). A width of 0 lets it be as wide as its text.
rt::report::Control textField(std::string name, int x, int y, std::string picture, int w = 0,
                              int h = 0);
// A numeric field: right-aligned in its width (the picture's width when w is 0).
rt::report::Control numberField(std::string name, int x, int y, std::string picture, int w = 0,
                                int h = 0);
// A fixed text (a placeholder or a preset heading), left-aligned unless `justify` says otherwise.
rt::report::Control fixedText(std::string name, std::string text, int x, int y, int w = 0,
                              int h = 0,
                              rt::report::Justify justify = rt::report::Justify::Left);

// A band flowing in the detail area.
rt::report::Band flowBand(std::string name, int w, int h);
// A band standing at a page position: a page header, or a flow band pinned to the page.
rt::report::Band pageHeaderBand(std::string name, int x, int y, int w, int h);
rt::report::Band pinnedBand(std::string name, int x, int y, int w, int h);

// Formats `value` with the picture the field declares and sets its text, blanks around it
// trimmed (a zero under a "B" picture leaves the field empty). Throws std::out_of_range when the
// report has no such field.
void fillField(rt::report::Report& report, std::string_view name, const rt::Value& value);

}  // namespace zorpel
