/*
 * Holds the transfer module's one set of shared values and its error block, each a function-local
 * static built on first use, and the helper that cuts status lines to the report widths.
 */
#include "zorpel/transfer/transfer_module.h"

#include "common/window/criteria_messages.h"
#include "runtime/core/strings.h"

namespace zorpel {

void TransferModule::addStatusLine(const std::string& custCode, const std::string& message) {
  statusLines.push_back({rt::sub(custCode, 1, 9), rt::sub(message, 1, 32)});
}

cmn::ModuleVariables<TransferModule>& transferModule() {
  static cmn::ModuleVariables<TransferModule> module;
  return module;
}

// Built once. Its extra message text carries a %field placeholder, which ThrowField fills with the
// field name.
const rt::ErrorBlock& transferErrorBlock() {
  static const rt::ErrorBlock block =
      cmn::criteriaMessages("QEV Accounts Receivable", transfer_error::kInvalid,
                            {"No %field Found For Criteria Entered"});
  return block;
}

}  // namespace zorpel
