/*
 * Turns a transfer selection into user-action text and writes it as a row for module "AR"; a
 * failed write is told to the user and becomes the returned outcome.
 */
#include "zorpel/transfer/transfer_user_action.h"

#include "common/user_action.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"

namespace zorpel {

std::string transferActionText(const TransferSelection& s) {
  return "TYPE " + std::string(1, s.transferType) + " CUSTS " + rt::clip(s.startCustCode) +
         " THRU " + rt::clip(s.endCustCode) + " DATE " +
         rt::format(rt::Value(s.transferDate), "@D2");
}

std::optional<cmn::WorkOutcome> writeTransferUserAction(const TransferSelection& s) {
  const std::string why =
      cmn::writeUserAction("AR", "XFER CLOSED INV TO HIST", transferActionText(s));
  // An empty reason means the row was written, or nothing had to be written.
  if (why.empty()) return std::nullopt;
  return cmn::tellUserActionNotWritten("the closed-invoice transfer", why);
}

}  // namespace zorpel
