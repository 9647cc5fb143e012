/*
 * Stores the chosen company code in GLO_CURRENTCODE and looks up its name in the MULCO company
 * list.
 */
#include "globaldata/company_choice.h"

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/strings.h"

namespace glo {

void chooseCompany(std::string_view companyCode) {
  GLO_CURRENTCODE = std::string(companyCode);
  GLO_CONAME = "";
  // The code is stored even when it is blank; a blank code only skips the name lookup.
  if (rt::clip(companyCode).empty()) return;
  MULCO.clear();
  MULCO.COCODE = GLO_CURRENTCODE.value();
  if (MULCO.Access.TryFetch("KEYCOCODE").found()) GLO_CONAME = MULCO.DESCRIP.clipped();
}

}  // namespace glo
