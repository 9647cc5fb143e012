#pragma once
// The pure rules of the closed-invoice transfer: what role an open item plays, how the credits
// of a balance-forward customer pay its debits (the credit application plan), the partial label,
// the remit average and the status-line texts. No file is touched here.
// Thread-safety: pure functions, safe from any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace zorpel::transfer {

// An open item as the transfer sees it.
struct ItemRow {
  int64_t position = 0;  // record position in the open-item file
  int32_t id = 0;        // open-item identifier
  std::string custCode;
  std::string invoice;  // 8 characters, unclipped
  char type = ' ';
  rt::Date date = 0;
  rt::Decimal amount;
};

// A debit the credits can pay: types 5 and 8, and type 1 with an amount of zero or more.
bool isDebit(const ItemRow& item);
// A credit: types 2, 3, 4, 6, 9, and type 1 with a negative amount. Only these are summed into
// the credit total and only these are consumed by it.
bool isCredit(const ItemRow& item);
// Account distribution rows belong to every item type: they follow whatever item moves.

// What a balance-forward customer's credits pay, over its items oldest first (already limited to
// the cut-off date). Debits are paid whole, oldest first, skipping those larger than the credit
// left; the credits are consumed oldest first; the credit that is only partly needed is split.
struct CreditPlan {
  std::vector<size_t> debits;   // indexes of the debits moved whole
  std::vector<size_t> credits;  // indexes of the credits moved whole
  std::optional<size_t> split;  // the credit split into a history part and an open remainder
  rt::Decimal splitConsumed;    // the part of the split credit that is consumed (positive)
  bool empty() const { return debits.empty() && credits.empty() && !split; }
};
CreditPlan planCreditApplication(const std::vector<ItemRow>& itemsOldestFirst);

// "P", today's month and day without leading zeros and the year's last two digits: 5 March 2024
// gives "P3524".
std::string partialLabel(rt::Date today);

// The customer's remit statistics after one more invoice paid: the charge date is the earliest
// type-1 charge (or, without one, the earliest type-8 charge), the payment date the latest
// type-2 payment. Without a payment or a charge nothing changes. A payment dated before its
// charge counts as paid the same day. The average is rounded to whole days; both values stay
// within their 16 bits.
struct RemitStatistics {
  int average = 0;
  int count = 0;
};
struct RemitDates {
  rt::Date invoice = 0;     // earliest positive type 1
  rt::Date altInvoice = 0;  // earliest positive type 8
  rt::Date payment = 0;     // latest negative type 2
  void note(const ItemRow& item);
};
RemitStatistics addRemittedInvoice(RemitStatistics s, const RemitDates& dates);

// Status-line texts. The invoice is its 8 characters unclipped; codes follow without a blank.
std::string invoiceSummaryLine(uint32_t invoices);  // "1   Invoice Transferred"
std::string itemSummaryLine(uint32_t items);        // "12  Items Transferred"
std::string partialSummaryLine(uint32_t partials);  // "1 Partial Item Transferred"
// A status line as the list holds it: at most 32 characters.
std::string statusText(const std::string& text);

}  // namespace zorpel::transfer
