#pragma once
// What the bank reports' layouts share beyond the runtime's layout vocabulary
// (runtime/report/layout_controls.h): their page header with its run stamp, and values shown in a
// picture without its padding. Measures are thousandths of an inch relative to the band.
// Thread-safety: pure functions.

#include <string>

#include "runtime/core/value.h"
#include "runtime/report/layout_controls.h"
#include "runtime/report/report_layout.h"

namespace quindle::layout {

// The bank reports' page header: the run stamp, the company name (field `company`) centred, the
// title in bold, the description line (LOC:DESCRIPTION) and a rule under them.
rt::report::Band bankPageHeader(const std::string& company, rt::report::Control title);
// A value in its picture, without the blanks the picture pads it with.
std::string shown(const char* picture, const rt::Value& v);
// The controls of what the cleared-transactions report and the reprint of a reconciliation both
// print: the page header's company and description, the beginning line's title, the deposit,
// check and adjustment lines and their totals, and the ending balance. Resolved from the layout
// when it is built: a name the layout lacks throws std::out_of_range there, before any page.
struct ClearedLineControls {
  explicit ClearedLineControls(const rt::report::ReportLayout& layout);
  rt::report::ControlHandle company, description, title1;
  rt::report::ControlHandle depositDate, depositText, depositAmount;
  rt::report::ControlHandle checkNumber, checkDate, checkPayee, checkAmount;
  rt::report::ControlHandle adjustmentDate, adjustmentMonth, adjustmentText, adjustmentOffset, adjustmentAmount;
  rt::report::ControlHandle totalDeposits, totalChecks, totalAdjustments, ending;
};

// "Date:" and the run date, "Time:" and the run time, "Page:" and the page number, on one line.
void addRunStamp(rt::report::Band& band);

}  // namespace quindle::layout
