/*
 * Holds the transfer step's selection and its status lines behind one mutex: each getter returns a
 * copy taken under the lock, and each setter replaces, clears or appends under it.
 * transferModule() returns the single process-wide instance, created on first call.
 * transferErrorBlock() builds its six message entries once, all with the same title, and returns
 * that same block on every later call.
 */
#include "zorpel/collections/transfer_module.h"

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
  // The code and message go in as the rt::sub pieces from position 1 with widths 9 and 32, not as
  // passed.
  lines_.push_back({rt::sub(custCode, 1, 9), rt::sub(message, 1, 32)});
}

TransferModule& transferModule() {
  static TransferModule module;
  return module;
}

const rt::ErrorBlock& transferErrorBlock() {
  static const rt::ErrorBlock block = [] {
    rt::ErrorBlock b;
    const std::pair<int, const char*> texts[] = {
        {transfer_error::kInvalid, "%Field is invalid. Please Re-enter."},
        {transfer_error::kRequired, "%Field is Required. Please Enter."},
        {transfer_error::kInternal, "INTERNAL ERROR: %Message (%Field)"},
        {transfer_error::kIncompleteRange, "Please Enter Complete Range for %Field."},
        {transfer_error::kEndBeforeStart, "Ending %Field Is less Than Starting %Field. Please Re-enter."},
        {transfer_error::kNothingFound, "No %field Found For Criteria Entered"},
    };
    for (const auto& [id, text] : texts) {
      rt::ErrorEntry e;
      e.id = id;
      e.title = "QEV Accounts Receivable";
      e.text = text;
      b.entries.push_back(e);
    }
    return b;
  }();
  return block;
}

}  // namespace zorpel
