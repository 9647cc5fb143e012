#pragma once
// Reads one customer's open items into the statement's line queue and totals: balance forward,
// invoice groups, aging into the buckets, credit application and the skip rules.

#include <utility>
#include <vector>

#include "zorpel/statements/engine/statement_aging.h"
#include "zorpel/statements/engine/statement_records.h"

namespace zorpel {

// What one customer's statement holds once its items are read.
struct CustomerStatement {
  std::vector<StatementLine> lines;  // the line queue, in print order
  long itemCount = 0;
  rt::Decimal invoiceDueTotal;
  rt::Decimal custDueTotal;  // amount due
  AgingBuckets agingAmount{};
  rt::Decimal balFwdAmount;
  rt::Decimal balFwdPaidAmount;  // balance-forward items not aged one by one
  rt::Decimal unappliedAmount;   // open-item invoice groups with a negative net
  bool skip = false;             // this customer gets no statement
};

// The choices that shape the reading of items.
struct LedgerSettings {
  rt::Date statementDate = 0;
  rt::Date lastStatementDate = 0;
  char detailOrderCode = 'I';
  AgingScheme aging;
  bool skipZeroBalance = false;
  bool skipBelowMinimum = false;
  rt::Decimal minBalanceAmount;
};

// Works one customer at a time; reset by readItems. Each method is one routine of a statement
// run. Thread-safety: not thread-safe; one reader per run.
class CustomerLedger {
 public:
  explicit CustomerLedger(LedgerSettings settings) : settings_(std::move(settings)) {}

  // Reads the customer's items (already in detail order) into a fresh statement, then sets
  // the skip flag. Items dated after the statement date are left out.
  const CustomerStatement& readItems(const StatementCustomer& customer,
                                     const std::vector<OpenItem>& items);
  // Applies the credit pool to the buckets, oldest first.
  void applyCredits();
  // Empties the line queue, printed or not.
  void dropLines() { st_.lines.clear(); }

  const CustomerStatement& statement() const { return st_; }
  const LedgerSettings& settings() const { return settings_; }

  // Adds an invoice group's net amount to the bucket of the group's aging date.
  void ageInvoice(const rt::Decimal& amount, rt::Date agingDate);
  // Adds one item's amount to the bucket of its own date.
  void ageItem(const OpenItem& item);
  // One item of a balance-forward customer; true when it went into the balance forward.
  bool classifyItem(const OpenItem& item);
  // Ends an open-item invoice group: a negative net is unapplied credit, else it is aged.
  void finishInvoice();

 private:
  bool byDate() const { return settings_.detailOrderCode == 'D'; }
  void resetGroup();
  void markBufferedLineLast();

  LedgerSettings settings_;
  CustomerStatement st_;
  char billMethod_ = 'O';
  StatementLine buffer_;  // the previous listed line, added when the next one is seen
  rt::Decimal groupNet_;
  rt::Date groupInvoiceDate_ = 0;
  rt::Date groupFinanceDate_ = 0;
};

}  // namespace zorpel
