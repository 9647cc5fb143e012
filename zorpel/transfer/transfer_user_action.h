#pragma once
// The user-action row of a closed-invoice transfer: written after the transfer window returns,
// when a user is signed in (module "AR", action "XFER CLOSED INV TO HIST", the selection as text).

#include <optional>
#include <string>

#include "common/work_outcome.h"
#include "zorpel/transfer/closed_invoice_transfer.h"

namespace zorpel {

// "TYPE A CUSTS C100 THRU C200 DATE 03/05/2024"
std::string transferActionText(const TransferSelection& s);

// Appends the row to QEVUSERACTIONS (open with QEVUSERS on this thread); nothing when nobody is
// signed in. A row that cannot be written is told, naming the file; the transfer stays as it ran,
// and the answer is the outcome of a transfer that is not recorded (none when it is).
std::optional<cmn::WorkOutcome> writeTransferUserAction(const TransferSelection& s);

}  // namespace zorpel
