#pragma once
// The register with detailed earnings and summary deductions: each check's earnings in a table
// of 24 lines (title, hours, amount) and its deductions as one amount; the subtotal and report
// totals bands carry earnings tables of the same shape; one CSV line of 91 columns per check.

#include "travune/layouts/register_choices.h"

namespace travune {

// Prints the register on registerModule()'s choices.
void PrintCheckRegisterDetEarnReport();

}  // namespace travune
