#pragma once
// The items in transit of one bank account on a period ending date: the ledger deposits and
// other transactions the bank has not cleared, and the payables and payroll checks still
// outstanding, from the balance the account master carries to the resulting ending balance.
// An end-of-period run saves them as the month's items in transit, replacing the month's rows
// of that account in one transaction.
// Thread-safety: reads and writes the calling thread's record buffers (files open).

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

struct TransitDeposit {
  rt::Date date = 0;
  std::string description;
  rt::Decimal amount;
  uint32_t reference = 0;  // the ledger line's check or reference number
};

struct TransitCheck {
  uint32_t checkNo = 0;
  rt::Date date = 0;
  std::string payee;  // up to 42 characters
  rt::Decimal amount;
};

struct OutstandingItems {
  std::string description;  // the account's
  rt::Decimal carried;      // the balance the account master carries
  std::vector<TransitDeposit> deposits;
  std::vector<TransitCheck> checks;  // by check number
  rt::Decimal totalDeposits, totalChecks;
  rt::Decimal ending() const { return carried + totalDeposits - totalChecks; }
};

OutstandingItems gatherOutstandingItems(const std::string& account, rt::Date periodEnd);

// "YYYYMM" of a period ending date.
std::string transitPeriod(rt::Date periodEnd);

// The subject of the claim (cmn::DataClaim) the end-of-period run holds on an account's saved
// items in transit: one such run per account at a time, whichever process runs it.
inline std::string itemsInTransitClaim(const std::string& account) {
  return "ITEMS IN TRANSIT " + account;
}

// Replaces the account's saved items in transit of the period with `items`, all or nothing;
// false (with the data unchanged) when it could not. A failed write or SQLite failure has then been
// reported through the file's error manager (the file, the error code and SQLite's message); any
// other cause is put into `why`, when given, for the message that says nothing was saved.
bool saveItemsInTransit(const std::string& account, const std::string& period,
                        const OutstandingItems& items, std::string* why = nullptr);

}  // namespace quindle
