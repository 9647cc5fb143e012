/*
 * Classifies open items by type and sign, and plans which debits a customer's credits can pay in
 * full and which credits pay them, oldest first. It also keeps the dates and running averages for
 * days-to-pay statistics and builds the summary and status texts of a run.
 */
#include "zorpel/transfer/transfer_rules.h"

#include <algorithm>

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/core/value.h"

namespace zorpel::transfer {

// Types '5' and '8' are always debits; type '1' is a debit when zero or positive and a credit when
// negative.
bool isDebit(const ItemRow& item) {
  return item.type == '5' || item.type == '8' || (item.type == '1' && item.amount.sign() >= 0);
}

bool isCredit(const ItemRow& item) {
  switch (item.type) {
    case '2':
    case '3':
    case '4':
    case '6':
    case '9':
      return true;
    case '1':
      return item.amount.sign() < 0;
    default:
      return false;
  }
}

// Example: debit 50, debit 80, credit -100, debit 30. The total credit is 100. The debit of 50 is
// taken (20... left 50), 80 is skipped because it is larger than what is left, and 30 is taken
// (left 20). Used is 80, and the -100 credit is more than that, so it becomes the split with 80
// consumed.
CreditPlan planCreditApplication(const std::vector<ItemRow>& items) {
  CreditPlan plan;
  rt::Decimal credit;
  for (const ItemRow& i : items)
    if (isCredit(i)) credit -= i.amount;
  // With no credit total the plan stays empty.
  if (credit.isZero()) return plan;

  // Debits paid whole, oldest first; one larger than what is left is passed over.
  rt::Decimal left = credit;
  for (size_t n = 0; n < items.size(); ++n) {
    if (!isDebit(items[n]) || items[n].amount > left) continue;
    plan.debits.push_back(n);
    left -= items[n].amount;
  }
  // When no debit fits, nothing is paid and no credits are listed.
  if (left == credit) return plan;

  // The credits that pay them, oldest first; the one only partly needed is split.
  rt::Decimal used = credit - left;
  for (size_t n = 0; n < items.size() && used.sign() > 0; ++n) {
    if (!isCredit(items[n])) continue;
    // A credit larger than what is still needed is split and ends the loop; smaller credits are
    // used whole until used reaches 0.
    if (-items[n].amount > used) {
      plan.split = n;
      plan.splitConsumed = used;
      break;
    }
    used += items[n].amount;
    plan.credits.push_back(n);
  }
  return plan;
}

// Month and day are not padded; the year is two digits with a leading zero. Month 3, day 7 and a
// year ending in 5 give "P3705".
std::string partialLabel(rt::Date today) {
  const int year = rt::yearOf(today) % 100;
  std::string yy = (year < 10 ? "0" : "") + std::to_string(year);
  return "P" + std::to_string(rt::monthOf(today)) + std::to_string(rt::dayOf(today)) + yy;
}

// Keeps the earliest positive type '1' date, the earliest positive type '8' date, and the latest
// negative type '2' date.
void RemitDates::note(const ItemRow& item) {
  const int sign = item.amount.sign();
  if (item.type == '1' && sign > 0 && (invoice == 0 || invoice > item.date)) invoice = item.date;
  if (item.type == '8' && sign > 0 && (altInvoice == 0 || altInvoice > item.date))
    altInvoice = item.date;
  if (item.type == '2' && sign < 0 && (payment == 0 || payment < item.date)) payment = item.date;
}

// Uses the type '1' date, or else the type '8' date, and does nothing without both a charge date
// and a payment date. A negative gap counts as 0 days. The average is rounded half up: an average
// of 10 over 3 plus 15 days gives (45+2)/4 = 11. Both values are capped at 65535.
RemitStatistics addRemittedInvoice(RemitStatistics s, const RemitDates& dates) {
  const rt::Date charged = dates.invoice != 0 ? dates.invoice : dates.altInvoice;
  if (dates.payment == 0 || charged == 0) return s;
  const int64_t days = std::max<int64_t>(0, dates.payment - charged);
  const int64_t total = int64_t{s.average} * s.count + days;
  const int64_t count = int64_t{s.count} + 1;
  const int64_t average = (total + count / 2) / count;
  s.average = static_cast<int>(std::min<int64_t>(average, 65535));
  s.count = static_cast<int>(std::min<int64_t>(count, 65535));
  return s;
}

namespace {
// Formats n with the @N4 picture and then left-justifies it.
std::string countIn4(uint32_t n) {
  return rt::leftJustify(rt::format(rt::Value(static_cast<int64_t>(n)), "@N4"));
}
}  // namespace

std::string invoiceSummaryLine(uint32_t n) {
  // The singular text is used only when n is 1.
  return rt::clip(countIn4(n) + (n == 1 ? "Invoice Transferred" : "Invoices Transferred"));
}

std::string itemSummaryLine(uint32_t n) {
  return rt::clip(countIn4(n) + (n == 1 ? "Item Transferred" : "Items Transferred"));
}

std::string partialSummaryLine(uint32_t p) {
  // Uses the @N1 picture, and the text stays singular for any count.
  return rt::clip(rt::format(rt::Value(static_cast<int64_t>(p)), "@N1")) +
         " Partial Item Transferred";
}

// Keeps the first 32 characters, the status line's message width.
std::string statusText(const std::string& text) {
  return rt::sub(text, 1, 32);
}

}  // namespace zorpel::transfer
