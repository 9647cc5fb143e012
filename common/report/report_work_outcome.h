#pragma once
// What a report run's outcome says of the procedure's work: failed when a read, the output, the
// PDF name or the run's end work failed (told by the run); done otherwise.
// Thread-safety: a plain function.

#include "common/common_export.h"
#include "common/report/report_run.h"
#include "common/work_outcome.h"

namespace cmn {

CMN_API WorkOutcome workOutcomeOf(const ReportRunOutcome& out);

}  // namespace cmn
