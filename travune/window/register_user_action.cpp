/*
 * Builds the text of the run's user-action row and writes the row. A failed write becomes a told
 * outcome for the run, and a successful write gives no outcome.
 */
#include "travune/window/register_user_action.h"

#include "common/user_action.h"
#include "runtime/core/strings.h"

namespace travune {

std::string registerActionText(const RegisterChoices& m) {
  if (m.EmailPdf != 'Y') return {};
  std::string text = "EMAIL TO " + rt::clip(m.EmailAddress);
  // The text is cut to 100 characters; after the 9 characters of "EMAIL TO ", that leaves at most
  // 91 characters of the address.
  if (text.size() > 100) text.resize(100);
  return text;
}

std::optional<cmn::WorkOutcome> writeRegisterUserAction(const RegisterChoices& m) {
  const std::string why = cmn::writeUserAction("PA", "PRINT CHK REGISTER", registerActionText(m));
  if (why.empty()) return std::nullopt;
  return cmn::tellUserActionNotWritten("the check register run", why);
}

}  // namespace travune
