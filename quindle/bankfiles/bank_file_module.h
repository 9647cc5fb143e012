#pragma once
// The module variables of the two bank file windows (the issued-check text file and the bank CSV
// file), which their preview reports read. The account, dates and check numbers are kept from
// the last use while the library is loaded. One instance of each for the library, used on the
// window's thread.

#include <string>

#include "quindle/bankfiles/issued_check.h"

namespace quindle {

struct BankTextFileModule {
  std::string BANKACCOUNT;
  rt::Date DATEFROM = 0, DATETO = 0;
  std::string WHATTOWRITE = "AP and PAY";
  std::string WRITETOTAL = "Y";
  std::string INCLUDEVOIDS = "Y";
  std::string PDFNAME;  // the preview's PDF file
  IssuedChecks queue;
};

struct BankCsvFileModule {
  std::string BANKACCOUNT;
  std::string BANKRECTOUSE = "Accts Payable";
  rt::Date DATEFROM = 0, DATETO = 0;
  std::string CHKNOFROM, CHKNOTO;  // typed as text, compared as numbers
  std::string TRANSTYPE = "320";
  std::string WHATTOWRITE = "AP and PAY";
  std::string ROUTINGFORRPT;  // of the chosen direct-pay or direct-deposit record
  std::string BANKFORRPT;
  std::string PDFNAME;
  IssuedChecks queue;
};

BankTextFileModule& bankTextFileModule();
BankCsvFileModule& bankCsvFileModule();

}  // namespace quindle
