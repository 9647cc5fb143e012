#include "quindle/reconcile/recon_module.h"

namespace quindle {

void ReconModule::clearGroup() {
  ClearedBal = TotalAdjust = ClearedAmt = ClearedCheckBal = ClearedTransBal = EndingBal =
      Difference = IncreaseAdj = DecreaseAdj = rt::Decimal();
  AccountToRec.clear();
}

ReconModule ReconModuleVariables::snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_;
}

void ReconModuleVariables::assign(const ReconModule& values) {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool running = values_.running;
  values_ = values;
  values_.running = running;
}

bool ReconModuleVariables::tryClaimRunning() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (values_.running) return false;
  values_.running = true;
  return true;
}

void ReconModuleVariables::releaseRunning() {
  std::lock_guard<std::mutex> lock(mutex_);
  values_.running = false;
}

ReconModuleVariables& reconModule() {
  static ReconModuleVariables module;
  return module;
}

}  // namespace quindle
