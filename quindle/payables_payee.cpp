/*
 * Finds the payee text of a payables check. Checks written outside payables (type N or D) take the
 * name on their AP06NONAPCHECKHEADER row, and all others take the AP02VENDOR name. The three payee
 * functions differ only in their fallback when no name is found and in whether the vendor code is
 * put in front.
 */
#include "quindle/payables_payee.h"

#include <optional>

#include "globaldata/ap_records.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

// The payee name of the header row of a check written outside payables; none without a row.
std::optional<std::string> headerPayee(int32_t checkAid) {
  auto& header = glo::AP06NONAPCHECKHEADER;
  header.clear();
  header.CheckAID = checkAid;
  if (!header.Access.TryFetch("FKCHECKAID").found()) return std::nullopt;
  return header.PayeeName.str();
}

// The vendor's name; none when the vendor is not on file.
std::optional<std::string> vendorName(std::string_view vendCode) {
  auto& vendor = glo::AP02VENDOR;
  vendor.clear();
  vendor.VendCode = vendCode;
  if (!vendor.Access.TryFetch("UKVENDCODE").found()) return std::nullopt;
  return vendor.VendName.str();
}

}  // namespace

bool writtenOutsidePayables(char checkType) {
  return checkType == 'N' || checkType == 'D';
}

std::string payablesPayee(bool outsidePayables, int32_t checkAid, std::string_view vendCode) {
  return (outsidePayables ? headerPayee(checkAid) : vendorName(vendCode)).value_or("");
}

// Outside payables, a missing or blank header name falls back to the code. For a vendor, only a
// missing record falls back, so a blank vendor name stays blank.
std::string payablesPayeeOrCode(bool outsidePayables, int32_t checkAid, std::string_view vendCode) {
  const std::string code = rt::clip(vendCode);
  if (outsidePayables) {
    const std::string name = rt::clip(headerPayee(checkAid).value_or(""));
    return name.empty() ? code : name;
  }
  const std::optional<std::string> name = vendorName(vendCode);
  return name ? rt::clip(*name) : code;
}

std::string payablesPayeeText(bool outsidePayables, int32_t checkAid, std::string_view vendCode) {
  if (outsidePayables) return payablesPayeeOrCode(true, checkAid, vendCode);
  const std::string code = rt::clip(vendCode);
  const std::optional<std::string> name = vendorName(vendCode);
  // A payables check whose vendor V100 is on file gives "V100 - " followed by the clipped vendor
  // name.
  return name ? code + " - " + rt::clip(*name) : code;
}

}  // namespace quindle
