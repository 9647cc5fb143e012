#include "zorpel/statements/forms/statement_d_email_module.h"

namespace zorpel {

EmailStatementModule EmailStatementModuleVariables::snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_;
}

void EmailStatementModuleVariables::assign(const EmailStatementModule& values) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_ = values;
}

EmailQueueEntry EmailStatementModuleVariables::queueBuffer() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return buffer_;
}

void EmailStatementModuleVariables::setQueueBuffer(const EmailQueueEntry& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  buffer_ = entry;
}

void EmailStatementModuleVariables::markSkipped() {
  std::lock_guard<std::mutex> lock(mutex_);
  buffer_.Skipped = 'Y';
}

EmailStatementModuleVariables& emailStatementModule() {
  static EmailStatementModuleVariables module;
  return module;
}

}  // namespace zorpel
