#pragma once
// The summary check register: three lines of amounts per check (hours, gross, taxes, Social
// Security and Medicare together, deductions, advance EIC, net), subtotals under a fixed caption
// per order, report totals; one CSV line of 19 columns per check.

#include "travune/layouts/register_choices.h"

namespace travune {

// Prints the register on registerModule()'s choices.
void PrintCheckRegisterSummaryReport();

}  // namespace travune
