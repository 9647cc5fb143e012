#pragma once
// The form B statement layout for pre-printed paper: the company block, statement date, customer
// code and address in the page header; item lines with wide amount columns; the message block;
// the amount due, the four aging headings and the aging amounts at a fixed place near the foot of
// the page. Measures in thousandths of an inch; the paper carries every caption and rule.
// Thread-safety: pure function, safe from any thread.

#include "runtime/report/report_layout.h"

namespace zorpel {

rt::report::ReportLayout formBLayout();

}  // namespace zorpel
