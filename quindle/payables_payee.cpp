#include "quindle/payables_payee.h"

#include "globaldata/ap_records.h"

namespace quindle {

std::string payablesPayee(char checkType, int32_t checkAid, std::string_view vendCode) {
  if (checkType == 'N' || checkType == 'D') {
    auto& header = glo::AP06NONAPCHECKHEADER;
    header.clear();
    header.CheckAID = checkAid;
    if (header.Access.TryFetch("FKCHECKAID") != 0) return "";
    return header.PayeeName.str();
  }
  auto& vendor = glo::AP02VENDOR;
  vendor.clear();
  vendor.VendCode = vendCode;
  if (vendor.Access.TryFetch("UKVENDCODE") != 0) return "";
  return vendor.VendName.str();
}

}  // namespace quindle
