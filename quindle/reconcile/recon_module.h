#pragma once
// The recon module's variables: the reconciliation in progress as the work windows, the period
// dialog, the adjustments window, the commit and the reconciliation report share it. One set per
// loaded library, shared by all threads, kept while the library is loaded and never stored.

#include <string>

#include "common/module_variables.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

// Plain copy of the module variables (names as the windows and reports know them).
// Thread-safety: a value type; share it only through reconModule().
struct ReconModule {
  // The group cleared together when a reconciliation ends, in this order.
  rt::Decimal ClearedBal;       // beginning balance + net cleared
  rt::Decimal TotalAdjust;      // IncreaseAdj - DecreaseAdj
  std::string AccountToRec;     // STRING(15): the cash account being reconciled
  rt::Decimal ClearedAmt;       // net cleared
  rt::Decimal ClearedCheckBal;  // sum of the cleared checks
  rt::Decimal ClearedTransBal;  // sum of the cleared deposits and other transactions
  rt::Decimal EndingBal;        // the bank statement's ending balance
  rt::Decimal Difference;       // ClearedBal - EndingBal; the commit requires 0
  rt::Decimal IncreaseAdj;      // sum of the adjustments' increases
  rt::Decimal DecreaseAdj;      // sum of the adjustments' decreases
  // The period, kept when a reconciliation ends.
  std::string InclPY = "";      // "Y": previous-year ledger detail is loaded too
  std::string StatementPeriod;  // STRING(2), optional
  std::string StatementYear;    // STRING(4), optional
  rt::Date PeriodEnd = 0;       // the reconciliation date of the history rows
  char PeriodAnswer = ' ';      // 'Y' the period dialog was left with OK, 'N' cancelled
  std::string PDFFileName;      // STRING(60): the reconciliation report's PDF copy

  // Clears the group from ClearedBal to DecreaseAdj (so AccountToRec as well).
  void clearGroup();
};

// The recon module of this library: one set for the library behind a lock. Windows take a
// snapshot when they open, work on their copy and hand it back (assign) before they call another
// procedure and when they close; the running flag lets one reconciliation window of either kind
// run at a time.
cmn::ModuleVariables<ReconModule>& reconModule();

}  // namespace quindle
