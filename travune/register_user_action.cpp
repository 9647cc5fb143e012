/*
 * Records one check register print in the user-action file under the signed-in user, the current
 * company, module "PA" and action "PRINT CHK REGISTER", with the e-mail detail and the time and
 * date. Writes nothing when no user is signed in.
 */
#include "travune/register_user_action.h"

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/strings.h"

namespace travune {

std::string registerActionText(const RegisterChoices& m) {
  if (m.EmailPdf != 'Y') return {};
  std::string text = "EMAIL TO " + rt::clip(m.EmailAddress);
  if (text.size() > 100) text.resize(100);
  return text;
}

void writeRegisterUserAction(const RegisterChoices& m) {
  const std::string signedIn = glo::signedInUserCode();
  if (signedIn.empty()) return;
  auto& users = glo::QEVUSERS;
  users.clear();
  users.USERCODE = signedIn;
  // If the user record cannot be fetched by its key, the action is still inserted, with a blank
  // user code.
  const std::string userCode = users.Access.TryFetch("PKUSERCODE") == 0 ? users.USERCODE.clipped() : "";
  auto& a = glo::QEVUSERACTIONS;
  a.clear();
  a.COMPANYCODE = glo::GLO_CURRENTCODE.clipped();
  a.USERCODE = userCode;
  a.MODULE = "PA";
  a.ACTION = "PRINT CHK REGISTER";
  a.DETAIL = registerActionText(m);
  a.ACTIONTIME = rt::clockNow();
  a.ACTIONDATE = rt::today();
  a.Access.TryInsert();
}

}  // namespace travune
