/*
 * Returns one function-local static set, built on first use and shared by every caller.
 */
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel {

cmn::ModuleVariables<StatementModule>& statementModule() {
  static cmn::ModuleVariables<StatementModule> module;
  return module;
}

}  // namespace zorpel
