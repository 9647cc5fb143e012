#pragma once
// The closed-invoice transfer: moves settled receivable items from the open-item file into the
// closed-invoice history, customer by customer in open-item key order.
//
// Open-item customers ('O') move every invoice whose items add up to exactly zero. Balance-forward
// customers ('B') do the same, then their credits pay their oldest debits (transfer_rules.h): the
// debits and consumed credits move, and the credit only partly consumed is split into a history
// part and an open remainder marked "PARTIAL".
//
// Every move (one invoice, or one customer's credit application) is one transaction over the
// open items, their account rows and the history, with the history rows written inside it: it
// commits only when every write succeeded and the amounts it moves add up to zero, so an open
// item never leaves without its history. An open-item customer's remit statistics are written in
// each invoice's move too, so a run that is killed never leaves a moved invoice uncounted. Totals
// and status lines of moves change only after a commit; a failed move leaves its error line and
// the items (and statistics) as they were.
// Thread-safety: one object per run, used on the calling thread (record buffers are per thread).

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/data/database.h"
#include "zorpel/transfer/transfer_rules.h"

namespace zorpel {

// The selection the criteria window fills (a blank end of a range means no upper limit). It starts
// blank, as the module's variables do until the criteria window sets them: a blank transfer type
// takes in no customer, so a transfer started without the criteria window moves nothing.
struct TransferSelection {
  char transferType = ' ';  // 'A' all, 'O' open-item, 'B' balance-forward customers
  std::string startCustCode, endCustCode;
  std::string startBillingCycle, endBillingCycle;  // the cycle range applies when the end is set
  bool dateLimit = false;                          // only items dated on or before transferDate
  rt::Date transferDate = 0;
  bool detail = false;  // a status line per moved invoice or item instead of per customer
};

struct TransferTotals {
  uint32_t invoices = 0;  // invoices moved whole
  uint32_t items = 0;     // items moved by credit applications, partial splits included
  uint32_t errors = 0;    // failed moves
};

// What the run reports as it goes.
class TransferEvents {
 public:
  virtual ~TransferEvents() = default;
  virtual void statusLine(const std::string& custCode, const std::string& text) = 0;
  virtual void totalsChanged(const TransferTotals& totals) { (void)totals; }
  // An internal error of the run (message 141 of the transfer's block): its field and message.
  virtual void internalError(const std::string& field, const std::string& message) = 0;
  // A customer with a billing method other than 'O' or 'B': the run stops.
  virtual void invalidBillMethod(const std::string& text) = 0;
};

struct TransferResult {
  TransferTotals totals;
  bool complete = false;      // every selected customer was worked through
  bool nothingFound = false;  // complete, nothing moved and no error
};

class ClosedInvoiceTransfer {
 public:
  ClosedInvoiceTransfer(TransferSelection selection, TransferEvents& events, rt::Date today);

  // Runs the transfer over the open files (AR02CUSTOMER, AR07OPENITEM, AR07OPENITEMACCOUNT,
  // AR08CLOSEDINVOICEHIST and WTD must be open on this thread). A complete run stamps today
  // as the receivables application's last transfer date.
  TransferResult run();

 private:
  enum class Step { Next, StopCustomer, StopRun };
  struct Customer;

  bool firstItemFrom(const std::string& custCode, bool afterIt, transfer::ItemRow& item);
  bool selected(const std::string& custCode, Customer& customer);
  Step workOpenItemCustomer(Customer& customer);
  Step workBalanceForwardCustomer(Customer& customer);
  Step moveZeroInvoices(Customer& customer, bool remit);
  Step moveInvoice(Customer& customer, const std::string& invoice, bool remit);
  Step applyCredits(Customer& customer);
  // False when the data file failed writing them (told once, with SQLite's code): the move must
  // not be made. A failed read throws rt::ReadFailed, told where the run stops.
  bool writeRemitStatistics(const std::string& custCode, const transfer::RemitStatistics& remit);
  void stampTransferDate();

  void line(const std::string& text);
  void failed(const std::string& text);
  void driverFailed(const std::string& what, const rt::SqlError& e);

  TransferSelection sel_;
  TransferEvents& events_;
  rt::Date today_;
  std::string partialLabel_;
  TransferTotals totals_;
  std::string statusCust_;
};

}  // namespace zorpel
