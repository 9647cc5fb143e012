#pragma once
// A bank account's CHECKRECBANK row as one step of a reconciliation window reads it: read once
// into a value, so that what the step shows and decides does not depend on what another read
// (a lookup, a report) leaves in the shared record buffer afterwards.
// Thread-safety: reads through the calling thread's record buffer; the value is the caller's.

#include <string>

#include "runtime/core/decimal.h"

namespace quindle {

struct BankAccountRow {
  bool found = false;  // the account is on file (a blank account never is)
  std::string account, description;
  rt::Decimal beginningBalance;
  std::string useGl, useAp, usePay;  // CRB:USEGL, CRB:USEAP, CRB:USEPAY
};

BankAccountRow readBankAccount(const std::string& account);

}  // namespace quindle
