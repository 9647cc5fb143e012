#pragma once
// The module variables of the two bank file windows (the issued-check text file and the bank CSV
// file), which the exported preview procedures run on. The account, dates and check numbers are
// kept from the last use while the library is loaded. One guarded instance of each for the
// library; a window works on its own copy and publishes it.

#include <string>

#include "common/module_variables.h"
#include "quindle/bankfiles/issued_check.h"

namespace quindle {

// What both windows collect.
struct BankFileVariables {
  std::string BANKACCOUNT;
  rt::Date DATEFROM = 0, DATETO = 0;
  std::string WHATTOWRITE = "AP and PAY";
  std::string PDFNAME;  // the preview's PDF file
  IssuedChecks queue;
};

struct BankTextFileModule : BankFileVariables {
  std::string WRITETOTAL = "Y";
  std::string INCLUDEVOIDS = "Y";
};

struct BankCsvFileModule : BankFileVariables {
  std::string BANKRECTOUSE = "Accts Payable";
  std::string CHKNOFROM, CHKNOTO;  // typed as text, compared as numbers
  std::string TRANSTYPE = "320";
  std::string ROUTINGFORRPT;  // of the chosen direct-pay or direct-deposit record
  std::string BANKFORRPT;
};

cmn::ModuleVariables<BankTextFileModule>& bankTextFileModule();
cmn::ModuleVariables<BankCsvFileModule>& bankCsvFileModule();

}  // namespace quindle
