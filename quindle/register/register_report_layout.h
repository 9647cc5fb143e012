#pragma once
// The layout of the combined check register: a page header with the company, title, heading
// lines and column heads, one line per check and the total lines.

#include "runtime/report/report_layout.h"

namespace quindle {

inline constexpr const char* kRegisterHeader = "header";
inline constexpr const char* kRegisterLine = "check";
inline constexpr const char* kRegisterTotal = "total";

rt::report::ReportLayout combinedRegisterLayout();

}  // namespace quindle
