#pragma once
// The one-line check register: a list with one line per check (number, dates, payroll,
// department, employee, type, gross, net, status), subtotals of checks, void checks, gross and
// net under a fixed caption per order, report totals; one CSV line of 11 columns per check.

#include "common/work_outcome.h"
#include "travune/layouts/register_result.h"

namespace travune {

struct RegisterReportDefinition;

// The one-line register's layout, rows and cells.
RegisterReportDefinition oneLineRegisterDefinition();

// The stem of the register's PDF names.
inline constexpr char kOneLineRegisterPdfStem[] = "CHKREGONELN";

// Runs the register on the choices into the plan's outputs (runRegisterReport).
RegisterResult runOneLineRegister(const RegisterChoices& choices, cmn::OutputPlan plan);

// The exported procedure: the same run on registerModule()'s choices and run flags.
cmn::WorkOutcome PrintCheckRegisterOneLineReport();

}  // namespace travune
