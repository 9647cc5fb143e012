#pragma once
// Small builders for the bank reports' layouts: Arial fonts, value fields, fixed captions and
// rules, all in thousandths of an inch relative to their band.
// Thread-safety: pure functions.

#include <string>

#include "runtime/core/value.h"
#include "runtime/report/report_layout.h"

namespace quindle::layout {

rt::FontSpec arial(double points, bool bold = false);
rt::report::Control field(std::string name, rt::report::Rect at,
                          rt::report::Justify justify = rt::report::Justify::Left,
                          rt::report::ControlKind kind = rt::report::ControlKind::String);
rt::report::Control caption(std::string shown, rt::report::Rect at,
                            rt::report::Justify justify = rt::report::Justify::Left);
rt::report::Control rule(rt::report::Rect at, int pen = 10);
// The bank reports' page header: the run stamp, the company name (field `company`) centred, the
// title in bold, the description line (LOC:DESCRIPTION) and a rule under them.
rt::report::Band bankPageHeader(const std::string& company, rt::report::Control title);
// A value in its picture, without the blanks the picture pads it with.
std::string shown(const char* picture, const rt::Value& v);
// "Date:" and the run date, "Time:" and the run time, "Page:" and the page number, on one line.
void addRunStamp(rt::report::Band& band);

}  // namespace quindle::layout
