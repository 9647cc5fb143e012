#pragma once
// PrintCombinedCheckRegisterReport: prints the register queue of the combined check register
// window to the previewer, the printer or its PDF file, with a CSV copy of the check lines when
// the window asked for one.

#include "common/report_run.h"

namespace quindle {

void PrintCombinedCheckRegisterReport();

// The same run, giving back what happened (for the window and the tests).
cmn::ReportRunOutcome runCombinedCheckRegister();

}  // namespace quindle
