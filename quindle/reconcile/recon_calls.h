#pragma once
// Calls between the reconciliation procedures by their exported names. The work windows call the
// period dialog, the bank account list and the adjustments window through the library's table of
// exported procedures, so each reaches the procedure exactly as the host would.
// Thread-safety: the table is read-only once the library is loaded.

#include <string_view>

namespace quindle {

// Calls the exported procedure `name` of this library; false when the library exports none.
bool callProcedure(std::string_view name);

}  // namespace quindle
