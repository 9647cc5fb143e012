#pragma once
// A data folder with the files of the closed-invoice transfer open, small builders for customers,
// open items with one account row each, and readers that show what the files hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globaldata/ar_records.h"
#include "runtime/data/database.h"
#include "runtime/data/test_support.h"
#include "zorpel/transfer/closed_invoice_transfer.h"

namespace zorpel::testing {

inline rt::Decimal money(const char* text) { return *rt::Decimal::parse(text); }

// Records what a run reports.
class RecordingTransferEvents : public TransferEvents {
 public:
  std::vector<std::string> lines;  // "CUST|text"
  std::vector<std::string> errors;
  std::vector<std::string> stops;
  void statusLine(const std::string& cust, const std::string& text) override { lines.push_back(cust + "|" + text); }
  void internalError(const std::string& field, const std::string& message) override {
    errors.push_back(field + "|" + message);
  }
  void invalidBillMethod(const std::string& text) override { stops.push_back(text); }
};

class TransferFixture : public rt::testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    for (glo::FileObject* f : files()) ASSERT_EQ(f->Access.Open(), 0);
  }
  void TearDown() override {
    for (glo::FileObject* f : files()) f->Access.Close();
    DataFolderTest::TearDown();
  }
  static std::vector<glo::FileObject*> files() {
    return {&glo::AR02CUSTOMER, &glo::AR07OPENITEM, &glo::AR07OPENITEMACCOUNT, &glo::AR08CLOSEDINVOICEHIST,
            &glo::WTD};
  }

  void addCustomer(const char* code, const char* method, const char* cycle = "01", int average = 0, int count = 0) {
    auto& f = glo::AR02CUSTOMER;
    f.clear();
    f.CustCode = code;
    f.CustName = code;
    f.BillMethod = method;
    f.BillingCycle = cycle;
    f.AvgDaysToRemit = average;
    f.RemitCount = count;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  // An open item with one account row; returns its identifier.
  int addItem(const char* cust, const char* invoice, const char* type, rt::Date date, const char* amount) {
    auto& f = glo::AR07OPENITEM;
    f.clear();
    f.OpenItemAID = ++lastId_;
    f.CustCode = cust;
    f.Invoice = invoice;
    f.Type = type;
    f.TransDate = date;
    f.Amount = money(amount);
    f.Reference = "REF";
    f.ApplyToInvoice = "APPLY";
    EXPECT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    auto& a = glo::AR07OPENITEMACCOUNT;
    a.clear();
    a.OpenItemAID = lastId_;
    a.AccountNo = "4000-00";
    a.Amount = -money(amount);
    EXPECT_EQ(a.Access.TryInsert(), 0) << a.Access.Error();
    return lastId_;
  }

  TransferResult run(TransferSelection s = {}, rt::Date today = rt::makeDate(3, 5, 2024)) {
    events = {};
    return ClosedInvoiceTransfer(s, events, today).run();
  }

  // Empties the files and drops a fault trigger, for the next case of a table.
  void clearAll() {
    rt::Database::exec("DROP TRIGGER IF EXISTS fault");
    for (const char* t : {"AR02CUSTOMER", "AR07OPENITEM", "AR07OPENITEMACCOUNT", "AR08CLOSEDINVOICEHIST", "WTD"})
      rt::Database::exec(std::string("DELETE FROM ") + t);
    lastId_ = 0;
  }

  // Rows of a query, columns joined by '|'.
  static std::vector<std::string> rows(const std::string& sql) {
    rt::Statement st(rt::Database::connection(), sql);
    std::vector<std::string> out;
    while (st.step()) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st.get()); ++i) {
        const unsigned char* t = sqlite3_column_text(st.get(), i);
        row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
      }
      out.push_back(row);
    }
    return out;
  }
  static std::string one(const std::string& sql) {
    auto r = rows(sql);
    return r.empty() ? "" : r.front();
  }
  // Open items: "invoice|type|amount in cents", in key order.
  static std::vector<std::string> openItems(const std::string& cust) {
    return rows("SELECT Invoice, Type, Amount FROM AR07OPENITEM WHERE CustCode='" + cust +
                "' ORDER BY Invoice, Type, TransDate, OpenItemAID");
  }
  static std::vector<std::string> history(const std::string& cust) {
    return rows("SELECT Invoice, Type, Amount FROM AR08CLOSEDINVOICEHIST WHERE CustCode='" + cust +
                "' ORDER BY ClosedInvoiceAID");
  }
  // Everything the transfer may write, for "nothing changed" checks.
  static std::vector<std::string> everything() {
    std::vector<std::string> all;
    for (const char* q : {"SELECT * FROM AR07OPENITEM ORDER BY qev_pos", "SELECT * FROM AR07OPENITEMACCOUNT ORDER BY qev_pos",
                          "SELECT * FROM AR08CLOSEDINVOICEHIST ORDER BY qev_pos"})
      for (auto& r : rows(q)) all.push_back(r);
    return all;
  }
  // Open plus history total of a customer, in cents.
  static long long total(const std::string& cust) {
    return std::stoll(one("SELECT (SELECT COALESCE(SUM(Amount),0) FROM AR07OPENITEM WHERE CustCode='" + cust +
                          "') + (SELECT COALESCE(SUM(Amount),0) FROM AR08CLOSEDINVOICEHIST WHERE CustCode='" + cust +
                          "')"));
  }

  RecordingTransferEvents events;
  int lastId_ = 0;
};

}  // namespace zorpel::testing
