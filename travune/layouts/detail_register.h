#pragma once
// The detail check register and its variant with earnings rates: one block per check with its
// departments, deductions and earnings, named subtotals per payroll, department or employee, and
// the report totals; one CSV line of 156 columns per check (the same for both variants).

#include "travune/layouts/register_choices.h"

namespace travune {

// Print the register on registerModule()'s choices, the second with earnings rates.
void PrintCheckRegisterDetailReport();
void PrintPAYCheckRegDtlWithRatesReport();

}  // namespace travune
