#pragma once
// One check of the combined payables and payroll check register of a bank account, and the
// criteria the register window collects.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

struct RegisterEntry {
  uint32_t checkNo = 0;
  std::string bankAccount;  // the check's general-ledger cash account
  rt::Date checkDate = 0;   // check date (payables) or issue date (payroll)
  char checkType = 'C';     // 'C' computer, 'P' direct pay, 'M' manual
  std::string payeeCode;    // vendor code or employee id
  std::string name;         // payee name, whole (the printed line shows 40 characters of it)
  rt::Decimal netAmount;
  char status = 'O';  // 'V' void, 'O' outstanding, 'C' cleared, or another stored letter
};

using RegisterEntries = std::vector<RegisterEntry>;

enum class RegisterOrder { PayeeCode, CheckNumber, CheckDate };
RegisterOrder registerOrderFrom(
    const std::string& text);  // "Payee Code", "Check Number", "Check Date"

struct RegisterCriteria {
  RegisterOrder order = RegisterOrder::PayeeCode;
  std::string bank;
  std::string vendCodeFrom, vendCodeTo;
  uint32_t checkFrom = 0, checkTo = 0;
  rt::Date dateFrom = 0, dateTo = 0;
  bool voidChecks = false, clearedChecks = false, outstandingChecks = false;
  bool computerChecks = false, manualChecks = false;

  bool anyStatus() const { return voidChecks || clearedChecks || outstandingChecks; }
  bool anyType() const { return computerChecks || manualChecks; }
};

}  // namespace quindle
