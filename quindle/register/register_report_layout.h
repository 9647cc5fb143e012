#pragma once
// The layout of the combined check register: a page header with the company, title, heading
// lines and column heads, one line per check and the total lines.

#include "runtime/report/report_layout.h"

namespace quindle {

inline constexpr const char* kRegisterHeader = "header";
inline constexpr const char* kRegisterLine = "check";
inline constexpr const char* kRegisterTotal = "total";

rt::report::ReportLayout combinedRegisterLayout();

// The controls the register's printer sets, resolved from its layout when it is built (a name
// the layout lacks throws std::out_of_range there, before any page).
struct RegisterControls {
  explicit RegisterControls(const rt::report::ReportLayout& layout);
  rt::report::ControlHandle company, title1, title2, title3, title4;                  // header
  rt::report::ControlHandle missing, checkNumber, bankAccount, checkDate, checkType,  // check line
      payeeCode, name, netAmount, checkStatus;
  rt::report::ControlHandle legend, totalTitle, total;  // total lines
};

}  // namespace quindle
