#pragma once
// The file work of the closed-invoice transfer: reading a customer's open items and the writes
// of one move (history row, account rows, open item). Each write step reports its failure as the
// status line the transfer shows; the caller owns the transaction around them.
// Thread-safety: works on the calling thread's record buffers and connection.

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "zorpel/transfer/transfer_rules.h"

namespace zorpel::transfer {

// The customer's open items in invoice key order (invoice, type, date, identifier).
std::vector<ItemRow> customerItems(const std::string& custCode);
// The items of one invoice of the customer (the invoice compared exactly).
std::vector<ItemRow> invoiceItems(const std::string& custCode, const std::string& invoice);
// The customer's open items oldest first, stopping at the first one dated after `lastDate`
// (0: no limit).
std::vector<ItemRow> customerItemsOldestFirst(const std::string& custCode, rt::Date lastDate);

// What one write step did: on failure the status line that says so.
struct MoveOutcome {
  std::optional<std::string> error;
  std::string historyInvoice;  // the history row's invoice
  rt::Decimal historyAmount;   // what the history gained
  rt::Decimal openChange;      // what the open item lost (its whole amount when moved)
  explicit operator bool() const { return !error; }
};

// Moves one open item into the history: inserts its history row (transfer date `today`), points
// its account rows at that row, deletes the open item.
MoveOutcome moveToHistory(const ItemRow& item, rt::Date today);

// Splits a credit: `consumed` (positive, less than the credit's size) goes to history, under
// `label` in a new row, or added to the history row of an earlier split when the item is already
// a "PARTIAL" remainder; the open item keeps the rest and becomes "PARTIAL".
MoveOutcome splitCredit(const ItemRow& item, const rt::Decimal& consumed, const std::string& label,
                        rt::Date today);

}  // namespace zorpel::transfer
