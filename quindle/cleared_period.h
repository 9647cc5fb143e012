#pragma once
// What the cleared-transactions report prints for one bank account and reconciliation period:
// the beginning balance (the add-on's balance plus the net of every earlier period still in the
// history), the deposits, checks and adjustments the period's reconciliations cleared, and the
// items in transit saved at that period's end, with every total and balance.
// Thread-safety: reads the calling thread's record buffers (files open).

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

struct ClearedDeposit {
  rt::Date date = 0;
  std::string description;
  rt::Decimal amount;
};

struct ClearedCheck {
  uint32_t checkNo = 0;
  rt::Date date = 0;
  std::string payee;
  rt::Decimal amount;  // as printed: a cleared check takes money out, so it is negative
};

struct ClearedAdjustment {
  rt::Date date = 0;
  int postMonth = 0;
  std::string description;
  std::string offset;
  rt::Decimal amount;
};

struct ClearedPeriod {
  rt::Decimal beginning;
  std::vector<ClearedDeposit> deposits;
  std::vector<ClearedCheck> checks;
  std::vector<ClearedAdjustment> adjustments;
  std::vector<ClearedDeposit> depositsInTransit;
  std::vector<ClearedCheck> checksInTransit;
  rt::Decimal totalDeposits, totalChecks, totalAdjustments;
  rt::Decimal totalDepositsInTransit, totalChecksInTransit;
  rt::Decimal endingCleared() const {
    return beginning + totalAdjustments + totalDeposits + totalChecks;
  }
  rt::Decimal finalEnding() const {
    return endingCleared() + totalDepositsInTransit + totalChecksInTransit;
  }
};

// `period` is the six-character period text: the year followed by the period code.
ClearedPeriod gatherClearedPeriod(const std::string& account, const std::string& period);

// The account's add-on balance plus the net of its history rows of periods before `period`.
rt::Decimal clearedBeginningBalance(const std::string& account, const std::string& period);

}  // namespace quindle
