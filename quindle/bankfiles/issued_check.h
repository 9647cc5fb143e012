#pragma once
// One check selected for the bank's issued-check files: the payables and payroll checks of one
// cash account, read by the selection and written by the text-file and CSV writers and the
// preview reports.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

struct IssuedCheck {
  uint32_t checkNo = 0;
  rt::Decimal amount;
  rt::Date issueDate = 0;   // check date (payables) or issue date (payroll)
  bool isVoid = false;      // written as "V"
  std::string payeeFirst;   // up to 30 characters
  std::string payeeSecond;  // up to 30 characters
};

using IssuedChecks = std::vector<IssuedCheck>;

// The order every writer and preview uses: issue date, then check number, both ascending; checks
// equal in both keep their selection order.
void sortByDateAndNumber(IssuedChecks& checks);

// "first second" with each part's trailing blanks removed: the payee as the preview and the
// CSV file show it.
std::string payeeText(const IssuedCheck& check);

}  // namespace quindle
