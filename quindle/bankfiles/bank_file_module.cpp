/*
 * Hands out the single static module variables of each bank file window, each built on first use.
 */
#include "quindle/bankfiles/bank_file_module.h"

namespace quindle {

cmn::ModuleVariables<BankTextFileModule>& bankTextFileModule() {
  static cmn::ModuleVariables<BankTextFileModule> module;
  return module;
}

cmn::ModuleVariables<BankCsvFileModule>& bankCsvFileModule() {
  static cmn::ModuleVariables<BankCsvFileModule> module;
  return module;
}

}  // namespace quindle
