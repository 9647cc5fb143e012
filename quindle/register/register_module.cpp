/*
 * Converts the window's stored module variables into the register's criteria. Each check box
 * counts as chosen only when it holds exactly "Y".
 */
#include "quindle/register/register_module.h"

namespace quindle {

RegisterCriteria CombinedRegisterModule::criteria() const {
  RegisterCriteria c;
  c.order = registerOrderFrom(REPORTORDER);
  c.bank = BANK;
  c.vendCodeFrom = VENDCODEFROM;
  c.vendCodeTo = VENDCODETO;
  c.checkFrom = CHECKFROM;
  c.checkTo = CHECKTO;
  c.dateFrom = DATEFROM;
  c.dateTo = DATETO;
  c.voidChecks = VOIDCHECK == "Y";
  c.clearedChecks = CLEARCHECK == "Y";
  c.outstandingChecks = OUTSTCHECK == "Y";
  c.computerChecks = COMPUTERCHECK == "Y";
  c.manualChecks = MANUALCHECK == "Y";
  return c;
}

// Function-local static: one instance for the library, built on its first call.
cmn::ModuleVariables<CombinedRegisterModule>& combinedRegisterModule() {
  static cmn::ModuleVariables<CombinedRegisterModule> module;
  return module;
}

}  // namespace quindle
