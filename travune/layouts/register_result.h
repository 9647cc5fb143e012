#pragma once
// What one check register run did, for its window: the run's outcome (pages, PDF and CSV files
// written, cancelled), the checks printed (items), the files written in order, and whether the
// PDF went to the mail target; and the run of one layout that returns it.
// Thread-safety: a value type.

#include "common/report/output_plan.h"
#include "travune/layouts/register_choices.h"

namespace travune {

struct RegisterResult : cmn::ReportResult {
  // A check could not be read: the run ended its data after the warning, totals printed.
  bool readFailed = false;
};

// The run of one register layout: runSummaryRegister and the others.
using RegisterRun = RegisterResult (*)(const RegisterChoices& choices, cmn::OutputPlan plan);

}  // namespace travune
