#include "common/user_action.h"

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"

namespace cmn {

void writeUserAction(const std::string& module, const std::string& action,
                     const std::string& detail) {
  const std::string signedIn = glo::signedInUserCode();
  if (signedIn.empty()) return;
  auto& users = glo::QEVUSERS;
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
  a.Access.TryInsert();
}

}  // namespace cmn
