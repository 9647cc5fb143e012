#pragma once
// The transfer module's shared values: the selection the criteria window hands to the transfer,
// the status lines of the last run that the status report prints, and the module's error block.
// One set per loaded library, kept while it is loaded and never stored.

#include <mutex>
#include <string>
#include <vector>

#include "runtime/core/error_manager.h"
#include "zorpel/transfer/closed_invoice_transfer.h"

namespace zorpel {

struct TransferStatusLine {
  std::string custCode;  // 9 characters at most
  std::string message;   // 32 characters at most
};

// Thread-safety: every member is safe to call from any thread.
class TransferModule {
 public:
  TransferSelection selection() const;
  void setSelection(const TransferSelection& s);

  std::vector<TransferStatusLine> statusLines() const;
  void clearStatusLines();
  void addStatusLine(const std::string& custCode, const std::string& message);

 private:
  mutable std::mutex mutex_;
  TransferSelection selection_;
  std::vector<TransferStatusLine> lines_;
};

TransferModule& transferModule();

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
