#pragma once
// The register with summary earnings and detailed deductions: each check's deductions in a table
// of 24 lines with its total deductions, its total hours, and on request its Social Security as
// a percent of its Social Security base; the subtotal and report totals bands carry deductions
// tables of the same shape and the hours; one CSV line of 66 columns per check.

#include "travune/layouts/register_choices.h"

namespace travune {

// Prints the register on registerModule()'s choices.
void PrintCheckRegisterDetDedReport();

}  // namespace travune
