/*
 * Records a closed-invoice transfer as one user-action row. transferActionText turns the selection
 * into the row's detail text, and writeTransferUserAction stamps the row with the company, user,
 * module, action, clock time and date.
 */
#include "zorpel/collections/transfer_user_action.h"

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"

namespace zorpel {

std::string transferActionText(const TransferSelection& s) {
  return "TYPE " + std::string(1, s.transferType) + " CUSTS " + rt::clip(s.startCustCode) + " THRU " +
         rt::clip(s.endCustCode) + " DATE " + rt::format(rt::Value(s.transferDate), "@D2");
}

void writeTransferUserAction(const TransferSelection& s) {
  const std::string signedIn = glo::signedInUserCode();
  // With no signed-in user no row is written.
  if (signedIn.empty()) return;
  auto& users = glo::QEVUSERS;
  // The record is cleared before its key is set so nothing from an earlier use reaches the fetch.
  users.clear();
  users.USERCODE = signedIn;
  // The stored user code is used only when the fetch by PKUSERCODE returns 0; any other result
  // writes the row with an empty user code.
  const std::string userCode = users.Access.TryFetch("PKUSERCODE") == 0 ? users.USERCODE.clipped() : "";
  auto& a = glo::QEVUSERACTIONS;
  a.clear();
  a.COMPANYCODE = glo::GLO_CURRENTCODE.clipped();
  a.USERCODE = userCode;
  a.MODULE = "AR";
  a.ACTION = "XFER CLOSED INV TO HIST";
  a.DETAIL = transferActionText(s);
  a.ACTIONTIME = rt::clockNow();
  a.ACTIONDATE = rt::today();
  a.Access.TryInsert();
}

}  // namespace zorpel
