#include "zorpel/transfer/transfer_module.h"

#include "common/criteria_messages.h"
#include "runtime/core/strings.h"

namespace zorpel {

TransferSelection TransferModule::selection() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return selection_;
}

void TransferModule::setSelection(const TransferSelection& s) {
  std::lock_guard<std::mutex> lock(mutex_);
  selection_ = s;
}

std::vector<TransferStatusLine> TransferModule::statusLines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

void TransferModule::clearStatusLines() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

void TransferModule::addStatusLine(const std::string& custCode, const std::string& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back({rt::sub(custCode, 1, 9), rt::sub(message, 1, 32)});
}

TransferModule& transferModule() {
  static TransferModule module;
  return module;
}

const rt::ErrorBlock& transferErrorBlock() {
  static const rt::ErrorBlock block = cmn::criteriaMessages("QEV Accounts Receivable", transfer_error::kInvalid,
                                                            {"No %field Found For Criteria Entered"});
  return block;
}

}  // namespace zorpel
