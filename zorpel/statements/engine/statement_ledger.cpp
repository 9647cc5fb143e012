/*
 * readItems walks one customer's items, holding each listed line in buffer_ and pushing it only
 * when the next item arrives, so an invoice's last line can be marked and given its balance.
 * Open-item customers age each invoice group's net in finishInvoice; balance-forward customers age
 * items one by one in classifyItem. applyCredits should follow readItems, since it draws on the
 * pool that readItems built.
 */
#include "zorpel/statements/engine/statement_ledger.h"

#include "runtime/core/strings.h"

namespace zorpel {

void CustomerLedger::resetGroup() {
  groupNet_ = 0;
  groupInvoiceDate_ = 0;
  groupFinanceDate_ = 0;
}

void CustomerLedger::ageInvoice(const rt::Decimal& amount, rt::Date agingDate) {
  ageAmount(st_.agingAmount, amount, agingDate, settings_.statementDate, settings_.aging);
}

void CustomerLedger::ageItem(const OpenItem& item) {
  ageAmount(st_.agingAmount, item.Amount, item.TransDate, settings_.statementDate, settings_.aging);
}

bool CustomerLedger::classifyItem(const OpenItem& item) {
  bool forwarded = false;
  // Items dated on or before the last statement date go into the balance forward, and readItems
  // does not list them.
  if (item.TransDate <= settings_.lastStatementDate) {
    forwarded = true;
    st_.balFwdAmount += item.Amount;
    // In date order the running balance starts from the balance forward.
    if (byDate()) st_.invoiceDueTotal += item.Amount;
  }
  // Types '1', '8' and '5' are aged by their own date. Any other type adds to the paid amount
  // later applied as credit, whether it was forwarded or not.
  if (item.Type == '1' || item.Type == '8' || item.Type == '5')
    ageItem(item);
  else
    st_.balFwdPaidAmount += item.Amount;
  return forwarded;
}

void CustomerLedger::finishInvoice() {
  // The group ages from its first type '1' date, falling back to its first type '8' date; with
  // neither, the date is 0.
  const rt::Date agingDate = groupInvoiceDate_ != 0 ? groupInvoiceDate_ : groupFinanceDate_;
  if (groupNet_ < 0)
    st_.unappliedAmount += groupNet_;
  else
    ageInvoice(groupNet_, agingDate);
}

void CustomerLedger::markBufferedLineLast() {
  buffer_.InvoiceLastLineFlag = 'Y';
  buffer_.InvoiceBalance = st_.invoiceDueTotal;
}

const CustomerStatement& CustomerLedger::readItems(const StatementCustomer& customer,
                                                   const std::vector<OpenItem>& items) {
  st_ = CustomerStatement{};
  billMethod_ = customer.BillMethod;
  buffer_ = StatementLine{};
  resetGroup();
  const bool openItem = billMethod_ == 'O';
  const bool balanceForward = billMethod_ == 'B';

  for (const OpenItem& item : items) {
    if (item.TransDate > settings_.statementDate) continue;
    if (!rt::sameText(item.CustCode, customer.CustCode)) continue;
    if (balanceForward && classifyItem(item)) continue;

    // A new invoice ends the group of the buffered line. The first line of a customer has no
    // group before it, so nothing of a previous customer can leak in.
    if (st_.itemCount > 0 && !rt::sameText(item.Invoice, buffer_.Invoice)) {
      if (openItem) finishInvoice();
      markBufferedLineLast();
      // In invoice order each invoice's running balance restarts; in date order it runs on across
      // invoices.
      if (!byDate()) st_.invoiceDueTotal = 0;
      resetGroup();
    }
    if (st_.itemCount > 0) st_.lines.push_back(buffer_);

    if (item.Type == '1' && groupInvoiceDate_ == 0) groupInvoiceDate_ = item.TransDate;
    if (item.Type == '8' && groupFinanceDate_ == 0) groupFinanceDate_ = item.TransDate;

    st_.custDueTotal += item.Amount;
    st_.invoiceDueTotal += item.Amount;
    groupNet_ += item.Amount;
    ++st_.itemCount;

    buffer_.Invoice = item.Invoice;
    buffer_.TransDate = item.TransDate;
    buffer_.Type = item.Type;
    buffer_.Reference = item.Reference;
    buffer_.TransactionAmount = item.Amount;
    buffer_.InvoiceBalance = byDate() ? st_.invoiceDueTotal : rt::Decimal{};
    buffer_.InvoiceLastLineFlag = 'N';
  }

  if (st_.itemCount > 0) {
    markBufferedLineLast();
    if (openItem) finishInvoice();
    st_.lines.push_back(buffer_);
  }
  if (balanceForward) st_.custDueTotal += st_.balFwdAmount;

  // A customer with no listed items is skipped when open-item, or when balance-forward with a zero
  // forward amount. Any other bill method is not skipped by this test.
  const bool nothingToShow =
      st_.itemCount == 0 && (openItem || (balanceForward && st_.balFwdAmount.isZero()));
  st_.skip = nothingToShow || (settings_.skipZeroBalance && st_.custDueTotal.isZero()) ||
             (settings_.skipBelowMinimum && st_.custDueTotal < settings_.minBalanceAmount);
  return st_;
}

void CustomerLedger::applyCredits() {
  const rt::Decimal pool = billMethod_ == 'O' ? st_.unappliedAmount : st_.balFwdPaidAmount;
  zorpel::applyCredits(st_.agingAmount, pool);
}

}  // namespace zorpel
