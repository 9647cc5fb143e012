/*
 * Moves settled receivable items from the open-item file into the closed-invoice history, one
 * customer at a time in open-item key order. run() finds each customer through firstItemFrom and
 * filters it with selected. It then sends 'O' customers to zero-sum invoice moves that also update
 * remit statistics. 'B' customers get the same invoice moves without remit, then one credit
 * application. Each move is its own transaction, opened by beginMove and ended by commitMove or a
 * rollback; totals_ and status lines change only after a commit. The methods share the global
 * record buffers (AR07OPENITEM, AR02CUSTOMER, WTD) and totals_. Any Step other than Next marks the
 * run incomplete, and only a complete run stamps the last transfer date.
 */
#include "zorpel/transfer/closed_invoice_transfer.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "globaldata/ar_records.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/database.h"
#include "runtime/data/transaction.h"
#include "zorpel/transfer/transfer_moves.h"

namespace zorpel {

using transfer::ItemRow;

namespace {

constexpr const char* kItemKey = "FKCustCodeInvoiceTypeTransDateOpenItemAID";

// A string counts as blank when rt::clip leaves nothing, so a code of spaces is treated as unset.
bool blank(const std::string& s) {
  return rt::clip(s).empty();
}

// Text order of codes and cycles, as the open-item key orders them (letters without case).
int compareNoCase(const std::string& a, const std::string& b) {
  // Both sides are clipped and upper-cased before comparing, so "b1 " and "B1" compare equal (0).
  const std::string x = rt::upper(rt::clip(a)), y = rt::upper(rt::clip(b));
  return x < y ? -1 : (x > y ? 1 : 0);
}

// A move's transaction, rolled back unless committed; none when it cannot begin (`error`: why).
std::optional<rt::Transaction> beginMove(std::optional<rt::SqlError>& error) {
  try {
    // A SqlError thrown while the transaction is being constructed is caught, and the caller gets
    // nullopt with the reason in `error`.
    return std::optional<rt::Transaction>(std::in_place, 5);
  } catch (const rt::SqlError& e) {
    error = e;
    return std::nullopt;
  }
}

// How a move's commit ended. A commit the disk reported as failed was read back: the move is in
// the file (committed, the disk's error to be told), is not (failed), or cannot be told.
enum class MoveCommit { Committed, CommittedDiskError, Failed, Unknown };

// Commits a move (`error`: why it failed, or what the disk reported).
MoveCommit commitMove(rt::Transaction& tx, std::optional<rt::SqlError>& error) {
  try {
    tx.commit();
    return MoveCommit::Committed;
  } catch (const rt::CommitFailed& e) {
    error = rt::SqlError(e.code(), e.reason(), e.extendedCode(), e.file());
    if (e.saved() == rt::CommitFailed::Saved::Yes) return MoveCommit::CommittedDiskError;
    if (e.saved() == rt::CommitFailed::Saved::No) error = e;
    return e.saved() == rt::CommitFailed::Saved::No ? MoveCommit::Failed : MoveCommit::Unknown;
  } catch (const rt::SqlError& e) {
    error = e;
    return MoveCommit::Failed;
  }
}

// A driver failure's text without SQLite's code, and the code ("SQLite code N"), which ends the
// run's internal-error box in its place.
std::pair<std::string, std::string> withoutCode(const std::string& text, int code) {
  // For example, text "file is locked (SQLite code 5)" with code 5 gives {"file is locked",
  // "SQLite code 5"}. Text without that exact ending is returned whole, beside the same code
  // string.
  const std::string named = "SQLite code " + std::to_string(code);
  const std::string tail = " (" + named + ")";
  if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
    return {text.substr(0, text.size() - tail.size()), named};
  return {text, named};
}

// The SQLite code a file manager's driver failure text ends with (0 when none).
int codeOf(const std::string& text) {
  const auto at = text.rfind("(SQLite code ");
  // The 13 is the length of "(SQLite code ", so atoi reads the digits after it: "x (SQLite code
  // 19)" gives 19.
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 13);
}

}  // namespace

// Working state for one customer. remit starts from the customer row and is replaced only after a
// committed invoice move, so each invoice builds on statistics that are already saved.
struct ClosedInvoiceTransfer::Customer {
  std::string code;
  char method = ' ';
  transfer::RemitStatistics remit;
  uint32_t invoicesMoved = 0;  // committed whole-invoice moves
  uint32_t itemsMoved = 0;     // committed credit-application moves
  uint32_t partials = 0;       // committed partial splits
};

ClosedInvoiceTransfer::ClosedInvoiceTransfer(TransferSelection selection, TransferEvents& events,
                                             rt::Date today)
    : sel_(std::move(selection)),
      events_(events),
      today_(today),
      partialLabel_(transfer::partialLabel(today)) {}

void ClosedInvoiceTransfer::line(const std::string& text) {
  // statusCust_ is set in run() before a customer is worked, so every line is tagged with that
  // customer's code.
  events_.statusLine(statusCust_, transfer::statusText(text));
}

void ClosedInvoiceTransfer::failed(const std::string& text) {
  line(text);
  // Each failed move counts one error, and listeners see the new totals at once.
  ++totals_.errors;
  events_.totalsChanged(totals_);
}

// The status line has room for the error number only: the driver's own reason (and the file it
// names) goes to the run's internal-error message, ended by SQLite's code.
void ClosedInvoiceTransfer::driverFailed(const std::string& what, const rt::SqlError& e) {
  // This only reports; it does not count. The CommittedDiskError paths call it alone, so a saved
  // move with a disk error adds no error to the totals.
  auto [reason, code] = withoutCode(e.what(), e.code());
  std::string text = what + ". " + reason;
  if (!e.file().empty()) text += " (" + e.file() + ")";
  events_.internalError(code, text);
}

// The first open item of `custCode` (or of the first customer after it).
bool ClosedInvoiceTransfer::firstItemFrom(const std::string& custCode, bool afterIt,
                                          ItemRow& item) {
  // The global open-item buffer is positioned at the customer's code. Only the found row's
  // customer code is copied out; callers use nothing else from it.
  auto& f = glo::AR07OPENITEM;
  f.clear();
  f.CustCode = custCode;
  // With afterIt, the key sits past the customer's last invoice, so the next row found belongs to
  // a later customer.
  if (afterIt) f.Invoice = std::string(8, '\xFF');  // above every invoice of the customer
  f.Access.Set(kItemKey);
  if (!f.Access.TryNext().found()) return false;
  item.custCode = f.CustCode.clipped();
  return true;
}

bool ClosedInvoiceTransfer::selected(const std::string& custCode, Customer& c) {
  auto& cus = glo::AR02CUSTOMER;
  cus.clear();
  cus.CustCode = custCode;
  // An item whose customer row is missing is reported and its customer skipped. The run goes on
  // with the next customer's items.
  if (const rt::ReadResult r = cus.Access.TryFetch("UKCustCode"); !r.found()) {
    events_.internalError(rt::shownValue(custCode),
                          "Problem Retrieving Customer for Open Item. \r Error: " +
                              std::to_string(r.code()) + ". Skipping Open Item.");
    return false;
  }
  // With a blank start and a set end, every cycle up to the end passes, since any clipped text
  // compares at or above an empty one.
  if (!blank(sel_.endBillingCycle)) {
    const std::string cycle = cus.BillingCycle.str();
    if (compareNoCase(cycle, sel_.endBillingCycle) > 0 ||
        compareNoCase(cycle, sel_.startBillingCycle) < 0)
      return false;
  }
  const std::string method = cus.BillMethod.str();
  c.code = cus.CustCode.clipped();
  c.method = method.empty() ? ' ' : method.front();
  // Type 'A' takes every method. Otherwise the customer's first method letter must equal the type
  // exactly.
  if (sel_.transferType != 'A' && sel_.transferType != c.method) return false;
  c.remit = {cus.AvgDaysToRemit.get(), cus.RemitCount.get()};
  return true;
}

TransferResult ClosedInvoiceTransfer::run() {
  totals_ = {};
  // History writes are buffered for the whole loop and switched back off after it.
  glo::AR08CLOSEDINVOICEHIST.Access.BufferWrites(true);
  bool complete = true;
  ItemRow item;
  bool more = firstItemFrom(sel_.startCustCode, false, item);
  while (more) {
    const std::string code = item.custCode;
    // The end code is compared case-blind, and the loop stops at the first customer past it.
    if (!blank(sel_.endCustCode) && compareNoCase(code, sel_.endCustCode) > 0) break;
    Customer c;
    if (selected(code, c)) {
      statusCust_ = c.code;
      Step step;
      if (c.method == 'O') {
        step = workOpenItemCustomer(c);
      } else if (c.method == 'B') {
        step = workBalanceForwardCustomer(c);
      } else {
        events_.invalidBillMethod("INVALID BILL METHOD: " + rt::shownValue(rt::fit(c.code, 9)) +
                                  ":" + rt::shownValue(std::string(1, c.method)));
        step = Step::StopRun;
      }
      // StopCustomer lets the loop go on to the next customer but still leaves the run incomplete;
      // StopRun also ends the loop.
      if (step != Step::Next) complete = false;
      if (step == Step::StopRun) break;
    }
    // The loop advances from the item's own code, not c.code, so unselected or unknown customers
    // are stepped past as well.
    more = firstItemFrom(code, true, item);
  }
  glo::AR08CLOSEDINVOICEHIST.Access.BufferWrites(false);
  TransferResult result;
  result.totals = totals_;
  result.complete = complete;
  // For example, a complete run with 0 invoices, 0 items and 0 errors reports nothingFound. One
  // error, or a stopped run, clears it.
  result.nothingFound = complete && totals_.invoices + totals_.items == 0 && totals_.errors == 0;
  // An incomplete run leaves the previous date in WTD.
  if (complete) stampTransferDate();
  return result;
}

ClosedInvoiceTransfer::Step ClosedInvoiceTransfer::workOpenItemCustomer(Customer& c) {
  const Step step = moveZeroInvoices(c, true);
  // Without detail, the customer gets one summary line, and only when something moved.
  if (!sel_.detail && c.invoicesMoved != 0) line(transfer::invoiceSummaryLine(c.invoicesMoved));
  return step;
}

ClosedInvoiceTransfer::Step ClosedInvoiceTransfer::workBalanceForwardCustomer(Customer& c) {
  const Step step = moveZeroInvoices(c, false);
  if (!sel_.detail && c.invoicesMoved != 0) line(transfer::invoiceSummaryLine(c.invoicesMoved));
  // The credit pass runs only when every zero-sum invoice move returned Next.
  if (step != Step::Next) return step;
  return applyCredits(c);
}

// Every invoice of the customer whose items, all within the cut-off, add up to zero.
ClosedInvoiceTransfer::Step ClosedInvoiceTransfer::moveZeroInvoices(Customer& c, bool remit) {
  // `invoices` keeps first-seen order for the moves, while the map keeps each invoice's running
  // sum. INV2 with 50.00 and -49.99 sums to 0.01, so it stays open.
  std::vector<std::string> invoices;
  std::map<std::string, std::pair<rt::Decimal, bool>> groups;  // sum, an item too new
  for (const ItemRow& i : transfer::customerItems(c.code)) {
    auto [it, added] = groups.try_emplace(i.invoice);
    if (added) invoices.push_back(i.invoice);
    it->second.first += i.amount;
    // One item dated after the cut-off keeps the whole invoice open, even if it sums to zero.
    if (sel_.dateLimit && i.date > sel_.transferDate) it->second.second = true;
  }
  for (const std::string& invoice : invoices) {
    const auto& [sum, tooNew] = groups[invoice];
    if (tooNew || !sum.isZero()) continue;
    const Step step = moveInvoice(c, invoice, remit);
    if (step != Step::Next) return step;
  }
  return Step::Next;
}

ClosedInvoiceTransfer::Step ClosedInvoiceTransfer::moveInvoice(Customer& c,
                                                               const std::string& invoice,
                                                               bool remit) {
  std::optional<rt::SqlError> driverError;
  std::optional<rt::Transaction> tx = beginMove(driverError);
  // A transaction that cannot begin counts an error and ends this customer, not the run.
  if (!tx) {
    failed(rt::fit(invoice, 8) + " Begin Error: " + std::to_string(rt::data_error::kDriver));
    driverFailed("Invoice " + rt::shownValue(rt::clip(invoice)) + " Transfer Not Begun",
                 *driverError);
    return Step::StopCustomer;
  }
  // Read again inside the transaction: what moves is what the file holds now.
  const std::vector<ItemRow> items = transfer::invoiceItems(c.code, invoice);
  // If nothing is left to move, the invoice gets no line and no count, and the uncommitted
  // transaction is dropped.
  if (items.empty()) return Step::Next;
  // The cut-off is checked again on the fresh read, because the items may differ from the earlier
  // scan.
  for (const ItemRow& i : items)
    if (sel_.dateLimit && i.date > sel_.transferDate) return Step::Next;
  transfer::RemitDates dates;
  rt::Decimal moved;
  // Each successful move replaces this with the invoice name the history used, which is the name
  // the detail line shows.
  std::string historyInvoice = rt::fit(invoice, 8);
  for (const ItemRow& i : items) {
    dates.note(i);
    const transfer::MoveOutcome m = transfer::moveToHistory(i, today_);
    // Rolling back undoes the item writes that already succeeded in this invoice. The next invoice
    // is still tried.
    if (!m) {
      tx->rollback();
      failed(*m.error);
      return Step::Next;
    }
    historyInvoice = m.historyInvoice;
    moved += m.historyAmount;
  }
  // The check is on the amounts written to history, not the open amounts read, so a mismatch in
  // the moves themselves is caught.
  if (!moved.isZero()) {
    tx->rollback();
    failed(rt::fit(invoice, 8) + " Total Not Zero");
    return Step::Next;
  }
  // The customer's remit statistics are written in the move's own transaction: an invoice is in
  // the history exactly when it is counted, whenever the program ends.
  const transfer::RemitStatistics remitted =
      remit ? transfer::addRemittedInvoice(c.remit, dates) : c.remit;
  // A failed remit write rolls the invoice back and stops the run; the missing-customer case
  // returns true and lets the move go on.
  if (remit && !writeRemitStatistics(c.code, remitted)) {
    // The data file failed under the move, told once: it is not made, and the run stops.
    tx->rollback();
    failed(rt::fit(invoice, 8) + " Commit Error: " + std::to_string(rt::data_error::kDriver));
    return Step::StopRun;
  }
  const std::string commitError = rt::fit(invoice, 8) + " Commit Error: 90";
  switch (commitMove(*tx, driverError)) {
    case MoveCommit::Committed:
      break;
    // The file holds the move, so it falls through and is counted like a clean commit, with the
    // disk error reported separately.
    case MoveCommit::CommittedDiskError:
      driverFailed("Invoice " + rt::shownValue(rt::clip(invoice)) +
                       " Transferred, but the disk reported an error while making it durable",
                   *driverError);
      break;
    // Not saved: the invoice stays open and counts one error, and the next invoice is tried.
    case MoveCommit::Failed:
      failed(commitError);
      driverFailed("Invoice " + rt::shownValue(rt::clip(invoice)) + " Transfer Not Committed",
                   *driverError);
      return Step::Next;
    case MoveCommit::Unknown:
      // Moved or not, the file cannot tell: the run stops rather than go on from a guess.
      failed(commitError);
      driverFailed("Invoice " + rt::shownValue(rt::clip(invoice)) +
                       " Transfer Not Known: whether it was saved cannot be told",
                   *driverError);
      return Step::StopRun;
  }
  if (sel_.detail) line(historyInvoice + " Transferred");
  ++totals_.invoices;
  ++c.invoicesMoved;
  events_.totalsChanged(totals_);
  // Statistics are adopted only here, after the commit, matching what the file now holds.
  c.remit = remitted;
  return Step::Next;
}

// The customer's credits pay its oldest debits, all in one transaction.
ClosedInvoiceTransfer::Step ClosedInvoiceTransfer::applyCredits(Customer& c) {
  // 0 is passed when no cut-off is set.
  const rt::Date lastDate = sel_.dateLimit ? sel_.transferDate : 0;
  // Planning before beginning skips the transaction entirely when there is nothing to apply. The
  // plan is made again inside from a fresh read.
  if (transfer::planCreditApplication(transfer::customerItemsOldestFirst(c.code, lastDate)).empty())
    return Step::Next;

  std::optional<rt::SqlError> driverError;
  std::optional<rt::Transaction> tx = beginMove(driverError);
  if (!tx) {
    failed("Credits Begin Error: " + std::to_string(rt::data_error::kDriver));
    driverFailed("Customer " + rt::shownValue(c.code) + " Credits Not Begun", *driverError);
    return Step::StopCustomer;
  }
  const std::vector<ItemRow> items = transfer::customerItemsOldestFirst(c.code, lastDate);
  const transfer::CreditPlan plan = transfer::planCreditApplication(items);
  std::vector<std::string> lines;
  uint32_t moves = 0, partials = 0;
  rt::Decimal moved;
  bool debitFailed = false;
  std::optional<std::string> error;

  auto move = [&](size_t n) {
    const transfer::MoveOutcome m = transfer::moveToHistory(items[n], today_);
    if (!m) {
      error = m.error;
      return false;
    }
    moved += m.historyAmount;
    ++moves;
    lines.push_back(m.historyInvoice + " Item Transferred");
    return true;
  };
  // Debits move first. A failed debit sets debitFailed, which turns the rollback below into
  // StopRun. A failed credit or split only skips this customer.
  for (size_t n : plan.debits)
    if (!move(n)) {
      debitFailed = true;
      break;
    }
  if (!error)
    for (size_t n : plan.credits)
      if (!move(n)) break;
  if (!error && plan.split) {
    const ItemRow& credit = items[*plan.split];
    const transfer::MoveOutcome m =
        transfer::splitCredit(credit, plan.splitConsumed, partialLabel_, today_);
    if (!m) {
      error = m.error;
    } else if (m.historyAmount != m.openChange) {
      error = rt::fit(credit.invoice, 8) + " Error: Split Not Whole";
    } else {
      moved += m.historyAmount;
      ++partials;
      lines.push_back(credit.invoice + " Partial Transfer");
    }
  }
  // The error is named after the last item's invoice.
  if (!error && !moved.isZero())
    error = rt::fit(items.back().invoice, 8) + " Error: Total Not Zero";
  if (!error) switch (commitMove(*tx, driverError)) {
      case MoveCommit::Committed:
        break;
      case MoveCommit::CommittedDiskError:
        driverFailed("Customer " + rt::shownValue(c.code) +
                         " Credits Applied, but the disk reported an error while making it durable",
                     *driverError);
        break;
      case MoveCommit::Failed:
        // Setting error sends a failed commit through the common rollback and report below.
        // driverError is also set, so the driver's reason is reported too.
        error = "Credits Commit Error: 90";
        break;
      case MoveCommit::Unknown:
        // Applied or not, the file cannot tell: the run stops rather than go on from a guess.
        failed("Credits Commit Error: 90");
        driverFailed("Customer " + rt::shownValue(c.code) +
                         " Credits Not Known: whether they were saved cannot be told",
                     *driverError);
        return Step::StopRun;
    }
  // Any error rolls back the whole application: debits, credits and split.
  if (error) {
    tx->rollback();
    failed(*error);
    if (driverError)
      driverFailed("Customer " + rt::shownValue(c.code) + " Credits Not Committed", *driverError);
    return debitFailed ? Step::StopRun : Step::Next;
  }
  // Totals count a split as an item, while c.itemsMoved counts whole moves only.
  totals_.items += moves + partials;
  c.itemsMoved += moves;
  c.partials += partials;
  events_.totalsChanged(totals_);
  // Lines are shown only after the commit, so a rolled-back application shows its error line
  // alone.
  if (sel_.detail) {
    for (const std::string& l : lines) line(l);
  } else {
    if (moves != 0) line(transfer::itemSummaryLine(moves));
    if (partials != 0) line(transfer::partialSummaryLine(partials));
  }
  return Step::Next;
}

bool ClosedInvoiceTransfer::writeRemitStatistics(const std::string& code,
                                                 const transfer::RemitStatistics& remit) {
  // This reuses the global customer buffer, so it fetches the row afresh rather than relying on
  // what selected() left there.
  auto& cus = glo::AR02CUSTOMER;
  cus.clear();
  cus.CustCode = code;
  if (const rt::ReadResult r = cus.Access.TryFetch("UKCustCode"); !r.found()) {
    events_.internalError(std::to_string(r.code()),
                          "Retrieve Customer " + rt::shownValue(rt::fit(code, 9)) +
                              " Remit Error. Cannot update remit statistics.");
    // A missing customer is reported, but true lets the move proceed without statistics.
    return true;
  }
  cus.AvgDaysToRemit = remit.average;
  cus.RemitCount = remit.count;
  const int r = cus.Relate.Update(true);
  if (r == rt::data_error::kDriver) {
    const std::string error = cus.Access.Error();
    // The code is taken from the driver text, so "... fault (SQLite code 19)" yields "SQLite code
    // 19" and reason "... fault".
    auto [reason, sqliteCode] = withoutCode(error, codeOf(error));
    events_.internalError(sqliteCode, "Update Customer " + rt::shownValue(rt::fit(code, 9)) +
                                          " Remit Error. " + reason);
    return false;
  }
  // Other non-zero results are reported but return true, so the move still commits.
  if (r != 0)
    events_.internalError(std::to_string(r),
                          "Update Customer " + rt::shownValue(rt::fit(code, 9)) + " Remit Error.");
  return true;
}

void ClosedInvoiceTransfer::stampTransferDate() {
  auto& w = glo::WTD;
  w.clear();
  w.App = "AR";
  const bool found = w.Access.TryFetch("PKApp").found();
  if (!found) {
    // After a failed fetch the buffer is cleared again, so the insert carries only App and the
    // date.
    w.clear();
    w.App = "AR";
  }
  w.LastTransferDate = today_;
  // The existing "AR" row is updated; without one, a row is inserted.
  const int r = found ? w.Access.TryUpdate() : w.Access.TryInsert();
  if (r == rt::data_error::kDriver) {
    const std::string error = w.Access.Error();
    auto [reason, sqliteCode] = withoutCode(error, codeOf(error));
    events_.internalError(sqliteCode, "Last Transfer Date Not Saved. " + reason);
  } else if (r != 0) {
    events_.internalError(std::to_string(r), "Last Transfer Date Not Saved.");
  }
}

}  // namespace zorpel
