#pragma once
// The register with detailed earnings and summary deductions: each check's earnings in a table
// of 24 lines (title, hours, amount) and its deductions as one amount; the subtotal and report
// totals bands carry earnings tables of the same shape; one CSV line of 91 columns per check.

#include "common/work_outcome.h"
#include "travune/layouts/register_result.h"

namespace travune {

struct RegisterReportDefinition;

// The detailed-earnings register's layout, rows and cells.
RegisterReportDefinition earningsRegisterDefinition();

// The stem of the register's PDF names.
inline constexpr char kEarningsRegisterPdfStem[] = "CHKREGDTERN";

// Runs the register on the choices into the plan's outputs (runRegisterReport).
RegisterResult runEarningsRegister(const RegisterChoices& choices, cmn::OutputPlan plan);

// The exported procedure: the same run on registerModule()'s choices and run flags.
cmn::WorkOutcome PrintCheckRegisterDetEarnReport();

}  // namespace travune
