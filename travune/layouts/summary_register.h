#pragma once
// The summary check register: three lines of amounts per check (hours, gross, taxes, Social
// Security and Medicare together, deductions, advance EIC, net), subtotals under a fixed caption
// per order, report totals; one CSV line of 19 columns per check.

#include "common/work_outcome.h"
#include "travune/layouts/register_result.h"

namespace travune {

struct RegisterReportDefinition;

// The summary register's layout, rows and cells.
RegisterReportDefinition summaryRegisterDefinition();

// The stem of the register's PDF names.
inline constexpr char kSummaryRegisterPdfStem[] = "CHKREGSUMRY";

// Runs the register on the choices into the plan's outputs (runRegisterReport).
RegisterResult runSummaryRegister(const RegisterChoices& choices, cmn::OutputPlan plan);

// The exported procedure: the same run on registerModule()'s choices and run flags.
cmn::WorkOutcome PrintCheckRegisterSummaryReport();

}  // namespace travune
