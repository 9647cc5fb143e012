#pragma once
// PrintTransferStatusReport: prints the status lines of the last closed-invoice transfer, one
// line per entry (customer code and message) under a page header with the company name. It
// always prints (no preview, no PDF copy). An empty status list prints nothing and says nothing.

#include "common/report_run.h"
#include "runtime/report/report_layout.h"

namespace zorpel {

rt::report::ReportLayout transferStatusLayout();

cmn::ReportRunOutcome runTransferStatusReport();
void PrintTransferStatusReport();

}  // namespace zorpel
