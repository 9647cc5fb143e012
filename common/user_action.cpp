/*
 * Writes rows of the user-action log through the shared QEVUSERS and QEVUSERACTIONS records and
 * reports a row that could not be written. writeUserAction looks up the signed-in user, then fills
 * and inserts the row. When the insert is refused it answers userActionFailure's text, which
 * tellUserActionNotWritten shows and turns into a failed outcome.
 */
#include "common/user_action.h"

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/message_box.h"

namespace cmn {

std::string writeUserAction(const std::string& module, const std::string& action,
                            const std::string& detail) {
  const std::string signedIn = glo::signedInUserCode();
  if (signedIn.empty()) return {};
  auto& users = glo::QEVUSERS;
  // Clearing first keeps an earlier row's fields out of the fetch; a user with no row is logged
  // with a blank code.
  users.clear();
  users.USERCODE = signedIn;
  const std::string userCode =
      users.Access.TryFetch("PKUSERCODE").found() ? users.USERCODE.clipped() : "";
  auto& a = glo::QEVUSERACTIONS;
  a.clear();
  a.COMPANYCODE = glo::GLO_CURRENTCODE.clipped();
  a.USERCODE = userCode;
  a.MODULE = module;
  a.ACTION = action;
  a.DETAIL = detail;
  a.ACTIONTIME = rt::clockNow();
  a.ACTIONDATE = rt::today();
  return a.Access.TryInsert() == 0 ? std::string() : userActionFailure();
}

std::string userActionFailure() {
  return glo::QEVUSERACTIONS.Access.Error();
}

WorkOutcome tellUserActionNotWritten(const std::string& work, const std::string& why) {
  const std::string file = glo::QEVUSERACTIONS.Access.file().name();
  rt::message("The row of " + work + " could not be written to the user-action log " + file + ": " +
                  why + ".",
              "User Action Not Recorded", rt::Icon::Hand, rt::Button::Ok);
  return WorkOutcome::failed(file + ": the row of " + work + " could not be written: " + why, true);
}

}  // namespace cmn
