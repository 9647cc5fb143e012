#pragma once
// Building blocks of the statement forms: numeric fields whose width follows their picture
// (thousandths of an inch, relative to their band), and filling a field through the display
// picture it declares.
// Thread-safety: pure functions, except fillField, which works on the caller's report.

#include <string>
#include <string_view>

#include "runtime/core/value.h"
#include "runtime/report/layout_controls.h"
#include "runtime/report/report.h"
#include "runtime/report/report_layout.h"

namespace zorpel {

// The width of one digit of Arial 10, in thousandths of an inch. A numeric field declared without
// a width is as wide as its picture's characters, so its last digit lands where the paper's box
// ends whatever the amount.
inline constexpr int kArial10DigitWidth = 77;

// A numeric field at (x, y): right-aligned in its width (the picture's width when w is 0). The
// other controls of these forms are the runtime's layout words (layout_controls.h).
rt::report::Control numberField(std::string name, int x, int y, std::string picture, int w = 0,
                                int h = 0);

// Formats `value` with the picture the field declares and sets its text, blanks around it
// trimmed (a zero under a "B" picture leaves the field empty). Throws std::out_of_range when the
// report has no such field.
void fillField(rt::report::Report& report, std::string_view name, const rt::Value& value);
// The same for a field already found.
void fillField(rt::report::Control& field, const rt::Value& value);

}  // namespace zorpel
