/*
 * Reads a customer's open items through the shared AR07OPENITEM buffer into ItemRow snapshots that
 * keep each record's position. The write steps later fetch a row again by that position, because
 * every read and write overwrites the same global buffers. moveToHistory copies an item into
 * history, points its account rows at the new row, and deletes it. splitCredit moves part of a
 * credit into a new or earlier history row and keeps the rest open as "PARTIAL". Each failing step
 * returns a status text built by failure().
 */
#include "zorpel/transfer/transfer_moves.h"

#include "globaldata/ar_records.h"
#include "runtime/core/strings.h"

namespace zorpel::transfer {
namespace {

constexpr const char* kItemKey = "FKCustCodeInvoiceTypeTransDateOpenItemAID";
constexpr const char* kDateKey = "AKCustCodeAscendingDate";
constexpr const char* kPartial = "PARTIAL";

// Copies the current buffer row. The position lets the write steps fetch it again; the invoice is
// fitted to 8 characters, and an empty type becomes a space so it counts as neither debit nor
// credit.
ItemRow fromBuffer() {
  const auto& f = glo::AR07OPENITEM;
  ItemRow i;
  i.position = f.Access.Position();
  i.id = f.OpenItemAID;
  i.custCode = f.CustCode.clipped();
  i.invoice = rt::fit(f.Invoice.str(), 8);
  const std::string type = f.Type.str();
  i.type = type.empty() ? ' ' : type.front();
  i.date = f.TransDate;
  i.amount = f.Amount;
  return i;
}

// Reads on from a positioned key while the customer is the same.
std::vector<ItemRow> readWhileCustomer(const std::string& custCode, rt::Date lastDate = 0) {
  std::vector<ItemRow> out;
  auto& f = glo::AR07OPENITEM;
  // Stops at the first row of another customer (compared ignoring case) or, when lastDate is set,
  // at the first row dated after it.
  while (f.Access.TryNext().found()) {
    if (!rt::sameTextNoCase(f.CustCode.str(), custCode)) break;
    if (lastDate != 0 && f.TransDate > lastDate) break;
    out.push_back(fromBuffer());
  }
  return out;
}

// Builds text such as "1234" fitted to 8 characters, then " Read Open Error: " and the code.
std::string failure(const std::string& invoice, const char* what, int code) {
  return rt::fit(invoice, 8) + what + std::to_string(code);
}

// The history row of an open item in the history buffer (its identifier left to the insert).
void historyFromOpenItem(rt::Date today) {
  const auto& o = glo::AR07OPENITEM;
  auto& h = glo::AR08CLOSEDINVOICEHIST;
  h.clear();
  h.OpenItemAID = o.OpenItemAID;
  h.CustCode = o.CustCode;
  h.Invoice = o.Invoice;
  h.Type = o.Type;
  h.TransDate = o.TransDate;
  h.SourceCode = o.SourceCode;
  h.Reference = o.Reference;
  h.Amount = o.Amount;
  h.TermsCode = o.TermsCode;
  h.ARAccount = o.ARAccount;
  h.BatchID = o.BatchID;
  h.DiscountAmount = o.DiscountAmount;
  h.CommissionAmount = o.CommissionAmount;
  h.TaxAmount = o.TaxAmount;
  h.PostMonth = o.PostMonth;
  h.TransferDate = today;
  h.SalesRepAID = o.SalesRepAID;
  h.ApplyToInvoice = o.Type.clipped() == "1" ? std::string() : o.ApplyToInvoice.str();
}

// Points every account row of the open item at its history row.
std::optional<std::string> moveAccountRows(const ItemRow& item, int32_t historyId) {
  auto& a = glo::AR07OPENITEMACCOUNT;
  std::vector<int64_t> rows;
  a.clear();
  a.OpenItemAID = item.id;
  a.Access.Set("FKOpenItemAIDAccountNoOpenItemAccountAID");
  while (a.Access.TryNext().found() && a.OpenItemAID == item.id)
    rows.push_back(a.Access.Position());
  for (int64_t row : rows) {
    const rt::ReadResult read = a.Access.TryFetchPosition(row);
    int r = read.found() ? 0 : read.code();
    if (r == 0) {
      a.ClosedInvoiceAID = historyId;
      a.OpenItemAID = 0;
      r = a.Access.TryUpdate();
    }
    if (r != 0) return failure(item.invoice, " Update Acct Error: ", r);
  }
  return std::nullopt;
}

// The history row an earlier split of this remainder made: same open item, customer, type and
// date (the identifier alone is not unique, and identifiers can be reused). The latest one wins.
int64_t earlierSplitRow(const ItemRow& item) {
  auto& h = glo::AR08CLOSEDINVOICEHIST;
  int64_t found = 0;
  h.clear();
  h.OpenItemAID = item.id;
  h.Access.Set("AKOpenItemAID");
  while (h.Access.TryNext().found() && h.OpenItemAID == item.id) {
    const std::string type = h.Type.str();
    if (rt::sameTextNoCase(h.CustCode.str(), item.custCode) && !type.empty() &&
        type.front() == item.type && h.TransDate == item.date)
      found = h.Access.Position();
  }
  return found;
}

}  // namespace

// Only the customer is set in the key, so reading starts at that customer's first item.
std::vector<ItemRow> customerItems(const std::string& custCode) {
  auto& f = glo::AR07OPENITEM;
  f.clear();
  f.CustCode = custCode;
  f.Access.Set(kItemKey);
  return readWhileCustomer(custCode);
}

// The key walk stops when the invoice no longer matches ignoring case, but only exact-case matches
// are kept, so "ab" and "AB" are told apart.
std::vector<ItemRow> invoiceItems(const std::string& custCode, const std::string& invoice) {
  auto& f = glo::AR07OPENITEM;
  f.clear();
  f.CustCode = custCode;
  f.Invoice = invoice;
  f.Access.Set(kItemKey);
  std::vector<ItemRow> out;
  while (f.Access.TryNext().found() && rt::sameTextNoCase(f.CustCode.str(), custCode) &&
         rt::sameTextNoCase(f.Invoice.str(), invoice)) {
    if (rt::sameText(f.Invoice.str(), invoice)) out.push_back(fromBuffer());
  }
  return out;
}

std::vector<ItemRow> customerItemsOldestFirst(const std::string& custCode, rt::Date lastDate) {
  auto& f = glo::AR07OPENITEM;
  f.clear();
  f.CustCode = custCode;
  f.Access.Set(kDateKey);
  return readWhileCustomer(custCode, lastDate);
}

// The steps run in this order: fetch again, insert history, move account rows, delete. openChange
// is set only once the account rows succeed.
MoveOutcome moveToHistory(const ItemRow& item, rt::Date today) {
  MoveOutcome out;
  auto& o = glo::AR07OPENITEM;
  auto& h = glo::AR08CLOSEDINVOICEHIST;
  if (const rt::ReadResult r = o.Access.TryFetchPosition(item.position); !r.found()) {
    out.error = failure(item.invoice, " Read Open Error: ", r.code());
    return out;
  }
  historyFromOpenItem(today);
  if (int r = h.Access.TryInsert()) {
    out.error = failure(item.invoice, " Insert Closed Error: ", r);
    return out;
  }
  out.historyInvoice = rt::fit(h.Invoice.str(), 8);
  out.historyAmount = h.Amount;
  // The account rows get the ClosedInvoiceAID that the insert just assigned.
  if ((out.error = moveAccountRows(item, h.ClosedInvoiceAID))) return out;
  out.openChange = o.Amount;
  if (int r = o.Relate.Delete(true)) out.error = failure(item.invoice, " Delete Open Error: ", r);
  return out;
}

MoveOutcome splitCredit(const ItemRow& item, const rt::Decimal& consumed, const std::string& label,
                        rt::Date today) {
  MoveOutcome out;
  auto& o = glo::AR07OPENITEM;
  auto& h = glo::AR08CLOSEDINVOICEHIST;
  // An item whose clipped invoice is "PARTIAL" is a remainder left by an earlier split.
  const bool remainder = rt::clip(item.invoice) == kPartial;
  const int64_t earlier = remainder ? earlierSplitRow(item) : 0;
  if (const rt::ReadResult r = o.Access.TryFetchPosition(item.position); !r.found()) {
    out.error = failure(item.invoice, " Read Open Error: ", r.code());
    return out;
  }
  if (earlier == 0) {
    historyFromOpenItem(today);
    h.Invoice = label;
    // Credits are negative and consumed is positive, so the history row is negative: a credit of
    // -100 with 30 consumed gives a history row of -30.
    h.Amount = -consumed;
    if (int r = h.Access.TryInsert()) {
      out.error = failure(item.invoice, " Error insert hist: ", r);
      return out;
    }
  } else {
    const rt::ReadResult read = h.Access.TryFetchPosition(earlier);
    int r = read.found() ? 0 : read.code();
    if (r == 0) {
      // The earlier split's row grows by the new part: -30 with 20 more consumed becomes -50.
      h.Amount = h.Amount.get() - consumed;
      r = h.Relate.Update(true);
    }
    if (r != 0) {
      out.error = failure(item.invoice, " Error update hist: ", r);
      return out;
    }
  }
  out.historyInvoice = rt::fit(h.Invoice.str(), 8);
  out.historyAmount = -consumed;
  const rt::Decimal before = o.Amount;
  o.Invoice = kPartial;
  // The open credit shrinks toward zero: -100 plus 30 is -70, so openChange is -100 - (-70) = -30.
  o.Amount = before + consumed;
  if (int r = o.Relate.Update(true)) {
    out.error = failure(kPartial, " Error update open: ", r);
    return out;
  }
  out.openChange = before - o.Amount.get();
  return out;
}

}  // namespace zorpel::transfer
