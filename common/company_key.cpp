/*
 * Appends the current company code, trailing blanks clipped, to a setting key.
 */
#include "common/company_key.h"

#include "globaldata/globals.h"

namespace cmn {

std::string companyKey(std::string_view key) {
  return std::string(key) + glo::GLO_CURRENTCODE.clipped();
}

}  // namespace cmn
