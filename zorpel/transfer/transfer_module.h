#pragma once
// The transfer module's shared values: the selection the criteria window hands to the transfer,
// the status lines of the last run that the status report prints, and the module's error block.
// One set per loaded library, kept while it is loaded and never stored.

#include <string>
#include <vector>

#include "common/module_variables.h"
#include "runtime/core/error_manager.h"
#include "zorpel/transfer/closed_invoice_transfer.h"

namespace zorpel {

struct TransferStatusLine {
  std::string custCode;  // 9 characters at most
  std::string message;   // 32 characters at most
};

// Plain copy of the module variables. Thread-safety: a value type.
struct TransferModule {
  TransferSelection selection;
  std::vector<TransferStatusLine> statusLines;

  // Adds a status line, the code cut to 9 characters and the message to 32.
  void addStatusLine(const std::string& custCode, const std::string& message);
};

// The library's one set. Thread-safety: safe from any thread.
cmn::ModuleVariables<TransferModule>& transferModule();

// Message ids of the transfer module's block, title "QEV Accounts Receivable".
namespace transfer_error {
constexpr int kInvalid = 139;
constexpr int kRequired = 140;
constexpr int kInternal = 141;
constexpr int kIncompleteRange = 142;
constexpr int kEndBeforeStart = 143;
constexpr int kNothingFound = 144;
}  // namespace transfer_error

const rt::ErrorBlock& transferErrorBlock();

}  // namespace zorpel
