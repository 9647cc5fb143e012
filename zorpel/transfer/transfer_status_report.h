#pragma once
// PrintTransferStatusReport: prints the status lines of the last closed-invoice transfer, one
// line per entry (customer code and message) under a page header with the company name. It
// always prints (no preview, no PDF copy). An empty status list prints nothing and says nothing.
// runTransferStatusReport prints the lines of the module snapshot it is given; the exported
// PrintTransferStatusReport prints those of the transfer module.
// Thread-safety: runs on the caller's thread with that thread's record buffers.

#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "runtime/report/report_layout.h"
#include "zorpel/transfer/transfer_module.h"

namespace zorpel {

rt::report::ReportLayout transferStatusLayout();

// The controls the report fills, resolved in its layout.
struct TransferStatusControls {
  rt::report::ControlHandle companyName, custCode, message;
};
TransferStatusControls transferStatusControls(const rt::report::ReportLayout& layout);

// items: the status lines printed.
cmn::ReportResult runTransferStatusReport(const TransferModule& transfer, cmn::OutputPlan plan);
cmn::WorkOutcome PrintTransferStatusReport();

}  // namespace zorpel
