#include "zorpel/statements/engine/statement_module.h"

namespace zorpel {

StatementModule StatementModuleVariables::snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_;
}

void StatementModuleVariables::assign(const StatementModule& values) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_ = values;
}

bool StatementModuleVariables::tryClaimRunning() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (values_.StatementRunning == 'Y') return false;
  values_.StatementRunning = 'Y';
  return true;
}

void StatementModuleVariables::releaseRunning() {
  std::lock_guard<std::mutex> lock(mutex_);
  values_.StatementRunning = 'N';
}

StatementModuleVariables& statementModule() {
  static StatementModuleVariables module;
  return module;
}

}  // namespace zorpel
