#pragma once
// The one-line check register: a list with one line per check (number, dates, payroll,
// department, employee, type, gross, net, status), subtotals of checks, void checks, gross and
// net under a fixed caption per order, report totals; one CSV line of 11 columns per check.

#include "travune/layouts/register_choices.h"

namespace travune {

// Prints the register on registerModule()'s choices.
void PrintCheckRegisterOneLineReport();

}  // namespace travune
