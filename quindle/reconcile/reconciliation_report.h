#pragma once
// The reconciliation report (PrintReconciliationReport): the beginning balance, the cleared
// deposits and other transactions, the cleared checks (as negative amounts), the adjustments and
// the ending balance of the reconciliation being committed, always previewed, with "Create PDF
// on Exit" writing a copy under REPORTS\CR. It reads the work file, the adjustments (or, after a
// commit, what the commit read of them), the bank account and the recon module's variables and
// writes nothing.
// Thread-safety: runs on the caller's thread with its record buffers.

#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace quindle {

// What the report prints, section by section.
struct ReconReportBody {
  struct Deposit {
    rt::Date date = 0;
    std::string reference;
    rt::Decimal amount;
  };
  struct Check {
    uint32_t number = 0;
    rt::Date date = 0;
    std::string payee;  // payee code, " - ", payee name
    rt::Decimal amount; // negative: a check lowers the balance
  };
  struct Adjustment {
    rt::Date date = 0;
    unsigned postMonth = 0;
    std::string description, offset;
    rt::Decimal amount;  // the increase, or minus the decrease (which wins when both are set)
  };
  std::string title;  // "Beginning Balance For Account <account>:"
  rt::Decimal beginningBalance;
  std::vector<Deposit> deposits;
  std::vector<Check> checks;
  bool adjustmentHeading = false;  // only when the adjustment totals are not both 0
  std::vector<Adjustment> adjustments;
  rt::Decimal totalDeposits, totalChecks, totalAdjust, endingBalance;
};

// Reads the cleared rows of the work file (deposits by date, checks by number and date) and
// every adjustment.
ReconReportBody collectReconciliationReport(const std::string& account, const rt::Decimal& beginningBalance,
                                            const rt::Decimal& increaseAdj, const rt::Decimal& decreaseAdj);

// Runs the report of a committed reconciliation: the body its commit read (from the balance the
// reconciliation started from) before it emptied the work files.
void printCommittedReconciliation(const ReconReportBody& committed);

// The exported procedure: the beginning balance is the account's CRB:BEGINNINGBALANCE.
void PrintReconciliationReport();

}  // namespace quindle
