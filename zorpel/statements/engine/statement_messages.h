#pragma once
// The eight numbered messages of the statement windows and reports (ids 99 to 106, title
// "QEV Accounts Receivable"). Each user keeps its own block object built from them, since a
// block is registered and removed by identity.
// Thread-safety: a pure function.

#include "runtime/core/error_manager.h"

namespace zorpel {

rt::ErrorBlock statementMessages();

}  // namespace zorpel
