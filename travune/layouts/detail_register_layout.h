#pragma once
// The bands of the detail check register: the page heading, one block per check with its
// departments, deductions and earnings, the subtotal band and the report totals band. The
// variant with earnings rates adds a rate column to the check's earnings and moves its tables.
// Pure: builds a new layout each call.

#include "runtime/report/report_layout.h"

namespace travune {

rt::report::ReportLayout detailRegisterLayout(bool withRates);

}  // namespace travune
