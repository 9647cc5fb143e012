#include "zorpel/email/email_run_state.h"

namespace zorpel {

namespace {
constexpr size_t kResultWidth = 20;
}

EmailRunState EmailRunVariables::snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_;
}

void EmailRunVariables::setSmtpResult(const std::string& text) {
  update([&](EmailRunState& v) { v.SmtpResult = text.substr(0, kResultWidth); });
}

void EmailRunVariables::setMapiResult(const std::string& text) {
  update([&](EmailRunState& v) { v.MapiResult = text.substr(0, kResultWidth); });
}

bool EmailRunVariables::tryClaimRunning() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (running_) return false;
  running_ = true;
  return true;
}

void EmailRunVariables::releaseRunning() {
  std::lock_guard<std::mutex> lock(mutex_);
  running_ = false;
}

EmailRunVariables& emailRun() {
  static EmailRunVariables variables;
  return variables;
}

}  // namespace zorpel
