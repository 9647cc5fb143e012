/*
 * Cuts sender outcomes to the 20 characters the run's result texts hold, and keeps the library's
 * single EmailRunState set in a function-local static.
 */
#include "zorpel/email/email_run_state.h"

namespace zorpel {

namespace {
constexpr size_t kResultWidth = 20;
}

std::string senderResultText(const std::string& text) {
  // substr keeps the whole text when it is shorter than 20 characters, so "Error 550" stays as it
  // is, and a 25-character text keeps only its first 20.
  return text.substr(0, kResultWidth);
}

StatementSendResult StatementSendResult::failure(const std::string& prefix, int number,
                                                 bool refused) {
  return {false, refused, number, senderResultText(prefix + std::to_string(number))};
}

void EmailRunState::setSmtpResult(const std::string& text) {
  SmtpResult = senderResultText(text);
}

void EmailRunState::setMapiResult(const std::string& text) {
  MapiResult = senderResultText(text);
}

cmn::ModuleVariables<EmailRunState>& emailRun() {
  static cmn::ModuleVariables<EmailRunState> variables;
  return variables;
}

}  // namespace zorpel
