/*
 * Checks and picks the period add-on's bank accounts and statement periods through the shared
 * ZKQUINDLEBANK and ZKQUINDLEPERIODS buffers. The typed value is set as the key and fetched. Only
 * a non-blank value that is not on file opens the matching select list, seeded with that value,
 * and GLOBALRESPONSE decides whether the choice is copied back.
 */
#include "quindle/addon_lookups.h"

#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_procedures.h"
#include "runtime/core/strings.h"
#include "runtime/ui/window.h"

namespace quindle::bankui {

bool addOnValueExists(const std::string& value, bool account) {
  if (account) {
    glo::ZKQUINDLEBANK.clear();
    glo::ZKQUINDLEBANK.ACCOUNT = value;
    return glo::ZKQUINDLEBANK.Access.TryFetch("BYACCOUNTNUMBER").found();
  }
  glo::ZKQUINDLEPERIODS.clear();
  glo::ZKQUINDLEPERIODS.Period = value;
  return glo::ZKQUINDLEPERIODS.Access.TryFetch("PKPERIOD").found();
}

bool chooseAddOnValue(std::string& value, bool account) {
  glo::GLOBALREQUEST = rt::ui::request::SelectRecord;
  if (account) {
    glo::ZKQUINDLEBANK.clear();
    glo::ZKQUINDLEBANK.ACCOUNT = value;
    BrowseBankAccountsinQuindleForZKMod();
  } else {
    glo::ZKQUINDLEPERIODS.clear();
    glo::ZKQUINDLEPERIODS.Period = value;
    BrowsePeriodsinQuindleForZKMod();
  }
  if (glo::GLOBALRESPONSE != rt::ui::response::RequestCompleted) return false;
  value = account ? glo::ZKQUINDLEBANK.ACCOUNT.clipped() : glo::ZKQUINDLEPERIODS.Period.clipped();
  return true;
}

rt::ui::Level acceptAddOnEntry(rt::ui::Window& w, std::string& value, int feq, bool account) {
  // Blank input passes as it stands. A value on file, or one chosen from the list, redisplays the
  // window and passes.
  if (!rt::clip(value).empty() && !addOnValueExists(value, account) &&
      !chooseAddOnValue(value, account)) {
    w.select(feq);
    return rt::ui::Level::Notify;
  }
  w.display();
  return rt::ui::Level::Benign;
}

}  // namespace quindle::bankui
