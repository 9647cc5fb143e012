#include "zorpel/email/email_run_state.h"

namespace zorpel {

namespace {
constexpr size_t kResultWidth = 20;
}

void EmailRunState::setSmtpResult(const std::string& text) { SmtpResult = text.substr(0, kResultWidth); }

void EmailRunState::setMapiResult(const std::string& text) { MapiResult = text.substr(0, kResultWidth); }

cmn::ModuleVariables<EmailRunState>& emailRun() {
  static cmn::ModuleVariables<EmailRunState> variables;
  return variables;
}

}  // namespace zorpel
