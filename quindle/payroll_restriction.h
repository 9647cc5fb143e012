#pragma once
// The payroll restriction, decided in one place: a user signed in with GLO:LIMITCRPAYACCT "Y"
// may not use a bank account whose payroll flag (CHECKRECBANK USEPAY) is on. Every window and
// procedure of the library that runs a job or a report on a bank account asks mayUseAccount, and
// refuses with kPayrollRefusal (refusedForPayroll does both at an account entry).
// Thread-safety: on the calling thread, with its CHECKRECBANK record buffer; the global is guarded.

#include <string>

#include "runtime/core/message_box.h"

namespace rt::ui {
class Window;
}

namespace quindle {

// The refusal shown when a restricted user names an account that includes payroll.
inline constexpr const char* kPayrollRefusal =
    "This account includes Payroll, and security prevents you from reconciling Payroll.";

// Whether the signed-in user may use `account`: false only when the user may not reconcile
// payroll and the account's CHECKRECBANK row has its payroll flag on (an account without a row
// is not refused here). For a restricted user the row is read into the calling thread's
// CHECKRECBANK record buffer.
bool mayUseAccount(const std::string& account);

// The account entry's refusal: when the user may not use `account`, kPayrollRefusal (title
// "Invalid Account", `icon`, OK), the account blanked, shown and selected on entry `feq`. True
// when refused.
bool refusedForPayroll(rt::ui::Window& w, int feq, std::string& account,
                       rt::Icon icon = rt::Icon::Information);

}  // namespace quindle
