#pragma once
// Signing a user in, as the suite's main program does before it calls the libraries: the user's
// code goes into GLO:SECUSERPASSWORD, and the user's payroll restriction (the LIMITCRPAYACCT flag
// of the QEVUSERS row) into GLO:LIMITCRPAYACCT, which every reconciliation and bank window checks.
// Thread-safety: sets process-wide globals; reads QEVUSERS into the calling thread's buffer.

#include <string_view>

namespace glo {

// A user without a QEVUSERS row, or whose flag is not "Y", is not restricted.
void signInUser(std::string_view userCode);

}  // namespace glo
