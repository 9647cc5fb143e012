#pragma once
// The selection rules of the reconciliation loads and the balance step of the work windows, as
// pure functions so that each rule is tested on its own with a table of cases.
// Thread-safety: pure functions.

#include <string>
#include <string_view>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

// An account flag (`CRB:USEGL` ...) read as a number: its leading digits, 0 when it has none.
long flagNumber(std::string_view flag);

// Which ledger sources draw from which bank flags, as the bank account row gives them.
struct SourceFlags {
  bool useGl = false;      // CRB:USEGL is "1"
  bool useApZero = false;  // CRB:USEAP is 0 as a number
};

// A general-ledger detail counted by the pre-count (its reconciled flag included).
bool ledgerCounted(const rt::Decimal& amount, std::string_view source, std::string_view reconciled,
                   SourceFlags flags);
// A general-ledger detail that is a load candidate (before the reconciled-flag and date skips).
bool ledgerCandidate(const rt::Decimal& amount, std::string_view source, SourceFlags flags);
// A candidate the load keeps: not reconciled, not after the period end and, from the previous
// year's file, not in post month 13 or later.
bool ledgerLoaded(const rt::Decimal& amount, std::string_view source, std::string_view reconciled,
                  rt::Date date, unsigned postMonth, bool previousYear, rt::Date periodEnd,
                  SourceFlags flags);

// Payables checks: counted with a blank status only; loaded unless cleared, void, held or
// reconciled ("C", "V", "H", "X") or dated after the period end.
bool payablesCounted(std::string_view status);
bool payablesLoaded(std::string_view status, rt::Date checkDate, rt::Date periodEnd);
// Payroll checks: counted with a blank or "O" status; loaded unless cleared or void or issued
// after the period end.
bool payrollCounted(std::string_view status);
bool payrollLoaded(std::string_view status, rt::Date issueDate, rt::Date periodEnd);

// The check type texts of the work rows ("" for a payables letter outside the six known ones).
std::string payablesTypeText(std::string_view typeLetter);
std::string payrollTypeText(std::string_view directDeposit, std::string_view manualCheck);

// The balance step of the work windows and the adjustments window.
struct ReconBalances {
  rt::Decimal clearedAmt;      // MOD:ClearedAmt, "Net Cleared:"
  rt::Decimal clearedBal;      // MOD:ClearedBal
  rt::Decimal difference;      // MOD:Difference
  rt::Decimal totalAdjust;     // MOD:TotalAdjust
  rt::Decimal itemsInTransit;  // LOC:ItemsInTransit
  rt::Decimal adjBalance;      // LOC:AdjBalance
};
struct BalanceInputs {
  rt::Decimal beginningBalance;  // CRB:BEGINNINGBALANCE
  rt::Decimal clearedCheckBal, clearedTransBal;
  rt::Decimal increaseAdj, decreaseAdj;
  rt::Decimal endingBal;
  rt::Decimal loadedNetTotal;  // ledger rows minus check rows of the work file
};
ReconBalances computeBalances(const BalanceInputs& in);

// The two text keys of a general-ledger adjustment line: batch field "AP" + month + day of the
// period end, two digits each.
std::string adjustmentBatch(rt::Date periodEnd);

}  // namespace quindle
