/*
 * Clears the reconciliation's balance group and its account, and keeps one module instance built
 * on first use.
 */
#include "quindle/reconcile/recon_module.h"

namespace quindle {

void ReconModule::clearGroup() {
  ClearedBal = TotalAdjust = ClearedAmt = ClearedCheckBal = ClearedTransBal = EndingBal =
      Difference = IncreaseAdj = DecreaseAdj = rt::Decimal();
  AccountToRec.clear();
}

cmn::ModuleVariables<ReconModule>& reconModule() {
  static cmn::ModuleVariables<ReconModule> module;
  return module;
}

}  // namespace quindle
