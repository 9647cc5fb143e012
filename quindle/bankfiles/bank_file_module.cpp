#include "quindle/bankfiles/bank_file_module.h"

namespace quindle {

BankTextFileModule& bankTextFileModule() {
  static BankTextFileModule module;
  return module;
}

BankCsvFileModule& bankCsvFileModule() {
  static BankCsvFileModule module;
  return module;
}

}  // namespace quindle
