#pragma once
// The register with summary earnings and detailed deductions: each check's deductions in a table
// of 24 lines with its total deductions, its total hours, and on request its Social Security as
// a percent of its Social Security base; the subtotal and report totals bands carry deductions
// tables of the same shape and the hours; one CSV line of 66 columns per check.

#include "common/work_outcome.h"
#include "travune/layouts/register_result.h"

namespace travune {

struct RegisterReportDefinition;

// The detailed-deductions register's layout, rows (with the Social Security base when the
// choices show its percent) and cells.
RegisterReportDefinition deductionsRegisterDefinition(const RegisterChoices& choices);

// The stem of the register's PDF names.
inline constexpr char kDeductionsRegisterPdfStem[] = "CHKREGDTDED";

// Runs the register on the choices into the plan's outputs (runRegisterReport).
RegisterResult runDeductionsRegister(const RegisterChoices& choices, cmn::OutputPlan plan);

// The exported procedure: the same run on registerModule()'s choices and run flags.
cmn::WorkOutcome PrintCheckRegisterDetDedReport();

}  // namespace travune
