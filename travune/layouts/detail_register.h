#pragma once
// The detail check register and its variant with earnings rates: one block per check with its
// departments, deductions and earnings, named subtotals per payroll, department or employee, and
// the report totals; one CSV line of 156 columns per check (the same for both variants).

#include "common/work_outcome.h"
#include "travune/layouts/register_result.h"

namespace travune {

struct RegisterReportDefinition;

// The detail register's layout, rows and cells, with or without earnings rates.
RegisterReportDefinition detailRegisterDefinition(bool withRates);

// The stem of the register's PDF names, with or without rates.
inline constexpr char kDetailRegisterPdfStem[] = "CHKREGDTAIL";

// Runs the register on the choices into the plan's outputs (runRegisterReport).
RegisterResult runDetailRegister(const RegisterChoices& choices, cmn::OutputPlan plan);
RegisterResult runDetailRegisterWithRates(const RegisterChoices& choices, cmn::OutputPlan plan);

// The exported procedures: the same runs on registerModule()'s choices and run flags.
cmn::WorkOutcome PrintCheckRegisterDetailReport();
cmn::WorkOutcome PrintPAYCheckRegDtlWithRatesReport();

}  // namespace travune
