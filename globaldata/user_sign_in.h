#pragma once
// Signing a user in, as the suite's main program does before it calls the libraries: the user's
// code goes into GLO:SECUSERPASSWORD, and the user's payroll restriction (the LIMITCRPAYACCT flag
// of the QEVUSERS row) into GLO:LIMITCRPAYACCT, which every reconciliation and bank window checks.
// Thread-safety: sets process-wide globals; reads QEVUSERS into the calling thread's buffer.

#include <string_view>

#include "globaldata/global_export.h"

namespace glo {

// A user whose flag is not "Y" is not restricted. A blank code signs the user out. A code that
// has no QEVUSERS row, or a QEVUSERS file that cannot be read, throws std::runtime_error ("no user
// X in QEVUSERS", or the read error) and leaves nobody signed in.
GLO_API void signInUser(std::string_view userCode);

}  // namespace glo
