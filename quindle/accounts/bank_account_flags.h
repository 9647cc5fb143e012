#pragma once
// The bank account's rules shared by its windows and the purge: a source flag ("1" or "0")
// counts as on when it reads as the number 1 (blank is off), and the payroll restriction of the
// signed-in user.
// Thread-safety: pure functions; payrollRestricted reads a guarded global.

#include <string>

#include "runtime/core/value.h"

namespace quindle {

bool flagIsOn(const rt::Value& flag);

// GLO:LIMITCRPAYACCT is "Y": the user may not reconcile accounts that include payroll.
bool payrollRestricted();

// The account's CHECKRECBANK row has its payroll flag on (false when there is no such row).
// Reads into the calling thread's CHECKRECBANK record buffer.
bool accountIncludesPayroll(const std::string& account);

// The refusal shown when a restricted user names an account that includes payroll.
inline constexpr const char* kPayrollRefusal =
    "This account includes Payroll, and security prevents you from reconciling Payroll.";

}  // namespace quindle
