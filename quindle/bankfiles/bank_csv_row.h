#pragma once
// One row of the bank's CSV check file: routing/transit number, bank account number, check
// number, check date (MM-DD-YYYY), net amount, transaction type and payee. Text fields get
// blanks for control characters (a line break would split the row), lose their trailing blanks,
// have embedded double quotes doubled and are enclosed in double quotes; the amount is written with
// two decimals, a leading minus sign when negative and no thousands separator, also in double
// quotes, so every field reads back the same way. Rows end with CR LF when written. Thread-safety:
// pure function, safe from any thread.

#include <string>
#include <string_view>

#include "quindle/bankfiles/issued_check.h"

namespace quindle {

struct BankCsvRecord {
  std::string routingNo;  // from the direct-pay or direct-deposit bank record
  std::string bankAccount;
  std::string transType;  // "320" ... "640"
};

std::string bankCsvRow(const BankCsvRecord& bank, const IssuedCheck& check);

}  // namespace quindle
