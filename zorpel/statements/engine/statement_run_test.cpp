/*
 * Runs StatementRun end to end against a fake source that serves customers and open items from
 * vectors, and a fake printer that records each band as a text line. Each test fills a FakeSource
 * with the company form letter, customers and per-customer items, then runs StatementRun with
 * choices() and, in some tests, form traits. It then compares the printed events, the notices, the
 * dropped customers and the last statement dates written back. The source keeps the selection
 * passed to openCustomers, so tests can also check the order and filter the run chose.
 * lastStatementDateToWrite and progressPercent are checked directly as well.
 */
#include "zorpel/statements/engine/statement_run.h"

#include <gtest/gtest.h>

#include <map>

namespace zorpel {
namespace {

// Dereferences the parse result unchecked, so callers pass only valid decimal text.
rt::Decimal money(const char* text) {
  return *rt::Decimal::parse(text);
}

// Customers and items from plain vectors; records what the run writes.
class FakeSource : public StatementSource {
 public:
  std::vector<StatementCustomer> customers;
  // Keyed by customer code; a customer with no entry reads as an empty list, because itemsFor uses
  // operator[].
  std::map<std::string, std::vector<OpenItem>> items;
  StatementCompany company;
  // False makes readCompany fail with error code "35" and a default company.
  bool companyReadable = true;
  // False makes openItems fail with error code "47".
  bool itemsOpenable = true;
  int failReadAt = -1;      // customer index whose read fails
  std::string failItemsOf;  // customer whose items cannot be read
  // Every date passed to writeLastStatementDate, in call order; empty means the run never wrote
  // one.
  std::vector<rt::Date> writtenDates;
  // Number of close() calls, so a test can check the run closes the source exactly once.
  int closes = 0;
  // The last selection openCustomers received.
  CustomerSelection selection;

  // On failure it also resets `out`, so the run sees a default company rather than whatever the
  // caller passed in.
  bool readCompany(StatementCompany& out, std::string& error) override {
    if (!companyReadable) {
      error = "35";
      out = StatementCompany{};
      return false;
    }
    out = company;
    return true;
  }
  // Keeps the selection for later assertions and rewinds the cursor; it never reports a failure.
  bool openCustomers(const CustomerSelection& s, std::string&) override {
    selection = s;
    next_ = 0;
    return true;
  }
  // The failure index is checked before the end check. With failReadAt = 1 and two customers, the
  // first call yields C1 and the second returns Error instead of C2.
  FetchStatus nextCustomer(StatementCustomer& out, std::string& error) override {
    if (static_cast<int>(next_) == failReadAt) {
      error = "disk";
      return FetchStatus::Error;
    }
    if (next_ >= customers.size()) return FetchStatus::End;
    out = customers[next_++];
    return FetchStatus::Record;
  }
  // Equal to the number of customers; CountingSource overrides it to make the count differ from
  // the reads.
  long customerCountHint() override { return static_cast<long>(customers.size()); }
  bool openItems(const CustomerSelection&, std::string& error) override {
    if (!itemsOpenable) error = "47";
    return itemsOpenable;
  }
  // Hands over the customer's whole item list in one call and reports End rather than Record. The
  // error text is returned only for the customer named in failItemsOf.
  FetchStatus itemsFor(const StatementCustomer& c, std::vector<OpenItem>& out,
                       std::string& error) override {
    if (c.CustCode == failItemsOf) {
      error = "AR07OPENITEM record 17: Amount holds text \"12,345.67\"";
      return FetchStatus::Error;
    }
    out = items[c.CustCode];
    return FetchStatus::End;
  }
  // Always succeeds, so companyWritten depends only on whether the run chose to write.
  bool writeLastStatementDate(rt::Date date) override {
    writtenDates.push_back(date);
    return true;
  }
  void close() override { ++closes; }

 private:
  // Index of the next customer nextCustomer returns; reset by openCustomers.
  size_t next_ = 0;
};

// Records the bands as text lines.
class FakePrinter : public StatementPrinter {
 public:
  // One entry per band: "line ...", "msg ...", "due ..." or "end".
  std::vector<std::string> events;
  std::vector<StatementNotice> notices;
  std::array<std::string, 4> headings;
  // Customer code paired with the skipped flag the run passed.
  std::vector<std::pair<std::string, bool>> dropped;

  void notice(const StatementNotice& n) override { notices.push_back(n); }
  void setAgingHeadings(const std::array<std::string, 4>& h) override { headings = h; }
  void printLine(const PrintedLine& p) override {
    events.push_back("line " + p.line.Invoice + " " + std::string(1, p.letter) + " " +
                     p.line.Reference + " " + p.line.TransactionAmount.toString() +
                     (p.showBalance ? " bal " + p.line.InvoiceBalance.toString() : ""));
  }
  // Records only the first line of the message block.
  void printMessageBlock(const TextBlock& block) override { events.push_back("msg " + block[0]); }
  void printTotals(const CustomerStatement& st) override {
    // Records the customer due total and agingAmount[3], which the expected strings call "b4".
    events.push_back("due " + st.custDueTotal.toString() + " b4 " + st.agingAmount[3].toString());
  }
  void endStatement() override { events.push_back("end"); }
  void customerDropped(const StatementCustomer& c, bool skipped) override {
    dropped.push_back({c.CustCode, skipped});
  }
};

// Every item gets reference "r", which is why each printed line shows " r ".
OpenItem item(const char* cust, const char* invoice, char type, rt::Date date, const char* amount) {
  OpenItem i;
  i.CustCode = cust;
  i.Invoice = invoice;
  i.Type = type;
  i.TransDate = date;
  i.Reference = "r";
  i.Amount = money(amount);
  return i;
}

// Only the code and billing method are set; everything else keeps its default.
StatementCustomer cust(const char* code, char method) {
  StatementCustomer c;
  c.CustCode = code;
  c.BillMethod = method;
  return c;
}

// Statement date 1000 and last statement date 950, so an item dated 990 is 10 days old. The
// default detail order is by invoice.
StatementModule choices(char detailOrder = 'I') {
  StatementModule m;
  m.StatementDate = 1000;
  m.LastStatementDate = 950;
  m.DetailOrderCode = detailOrder;
  m.Message = "Thank you";
  return m;
}

// No customers means no bands, yet the date 1000 is still written and the source is closed once.
// progressPercent with a zero total gives 0.
TEST(StatementRun, EmptyFileRunsCleanlyAndStillMovesTheLastStatementDate) {
  FakeSource source;
  source.company.StatementForm = 'D';
  FakePrinter printer;
  const StatementRunResult r = StatementRun(choices(), source, printer).run();
  EXPECT_EQ(r.customersRead, 0);
  EXPECT_TRUE(printer.events.empty());
  EXPECT_EQ(source.writtenDates, std::vector<rt::Date>{1000});
  EXPECT_EQ(source.closes, 1);
  EXPECT_EQ(progressPercent(0, 0), 0);
}

// C1's items sum to 10 + (-4) = 6 on invoice A. The type '7' item prints with a blank letter and
// raises one UnknownType notice. C2 has no items, so it is dropped with skipped true. C3's single
// item, dated 800, becomes a balance-forward line whose 25 lands in agingAmount[3].
TEST(StatementRun, PrintsEachCustomerAndNeverCarriesLinesOver) {
  FakeSource source;
  source.company.StatementForm = 'D';
  source.customers = {cust("C1", 'O'), cust("C2", 'O'), cust("C3", 'B')};
  source.items["C1"] = {item("C1", "A", '1', 990, "10"), item("C1", "A", '7', 995, "-4")};
  // C2 has no lines: no statement. C3 has only a balance forward.
  source.items["C3"] = {item("C3", "Z", '1', 800, "25")};
  FakePrinter printer;
  const StatementRunResult r = StatementRun(choices(), source, printer).run();
  EXPECT_EQ(r.customersRead, 3);
  EXPECT_EQ(r.statementsPrinted, 2);
  const std::vector<std::string> expected = {
      // An unknown type digit prints with a blank letter; invoice order shows the balance on
      // the invoice's last line only.
      "line A I r 10", "line A   r -4 bal 6", "msg Thank you", "due 6 b4 0", "end",
      // The balance-forward line hides its balance in invoice order.
      "line    Balance Forward 25", "msg Thank you", "due 25 b4 25", "end"};
  EXPECT_EQ(printer.events, expected);
  ASSERT_EQ(printer.notices.size(), 1u);
  EXPECT_EQ(printer.notices[0].kind, StatementNotice::Kind::UnknownType);
  EXPECT_EQ(printer.notices[0].title, "Unknown");
  EXPECT_EQ(printer.notices[0].text, "Unknown Type: 7");
  EXPECT_EQ(printer.dropped, (std::vector<std::pair<std::string, bool>>{{"C2", true}}));
  EXPECT_EQ(printer.headings[0], "Over 30 Days");
}

// In date order every line shows the running balance: 0.01, then 0.01 + 5 = 5.01. With ApqType
// "Aging Period 2", C1, whose only item is 50 days old, is dropped with skipped false. C2 prints
// because its 300-day-old 0.01 reaches agingAmount[3].
TEST(StatementRun, DateOrderShowsEveryBalanceAndIncludeRuleDrops) {
  FakeSource source;
  source.company.StatementForm = 'D';
  source.customers = {cust("C1", 'O'), cust("C2", 'O')};
  source.items["C1"] = {item("C1", "A", '1', 950, "10")};  // bucket 1 only
  source.items["C2"] = {item("C2", "B", '1', 700, "0.01"), item("C2", "C", '1', 990, "5")};
  StatementModule m = choices('D');
  m.ApqType = "Aging Period 2";
  FakePrinter printer;
  StatementRun(m, source, printer).run();
  const std::vector<std::string> expected = {"line B I r 0.01 bal 0.01", "line C I r 5 bal 5.01",
                                             "msg Thank you", "due 5.01 b4 0.01", "end"};
  EXPECT_EQ(printer.events, expected);
  EXPECT_EQ(printer.dropped, (std::vector<std::pair<std::string, bool>>{{"C1", false}}));
}

// Form letter 'Q' raises an InvalidForm notice and falls back to form A headings. With statement
// date 1000, the 45-day-old item still counts as current despite AgingPeriod1 = 15 and
// AgingPeriod2 = 30. events[2] is the totals band after the line and message.
TEST(StatementRun, InvalidFormLetterUsesFormAHeadingsAndFixedAging) {
  FakeSource source;
  source.company.StatementForm = 'Q';
  source.customers = {cust("C1", 'O')};
  source.items["C1"] = {item("C1", "A", '1', 1000 - 45, "10")};  // 45 days: current on form A
  StatementModule m = choices();
  m.AgingPeriod1 = 15;
  m.AgingPeriod2 = 30;
  FakePrinter printer;
  StatementRun(m, source, printer).run();
  ASSERT_EQ(printer.notices.size(), 1u);
  EXPECT_EQ(printer.notices[0].kind, StatementNotice::Kind::InvalidForm);
  EXPECT_EQ(printer.notices[0].field, "ARCMP:StatementForm");
  EXPECT_EQ(printer.headings[0], "30 Days");
  EXPECT_EQ(printer.events.at(2), "due 10 b4 0");
}

// Notices arrive in this order: the unknown report order 'Q', then the open-item view that cannot
// open, then the failed second customer read. The customer order falls back to ARCUS:CustCode.
// Because the item view never opens, C1 prints with no lines and a zero total, and the run stops
// after one customer read.
TEST(StatementRun, ReadFailuresAreReportedAndTheRunGoesOn) {
  FakeSource source;
  source.company.StatementForm = 'D';
  source.customers = {cust("C1", 'X'), cust("C2", 'X')};
  source.items["C1"] = {item("C1", "A", '1', 990, "10")};
  source.itemsOpenable = false;  // every customer gets no lines
  source.failReadAt = 1;         // the second read fails: the run ends as at end of data
  StatementModule m = choices();
  m.ReportOrderCode = 'Q';
  FakePrinter printer;
  const StatementRunResult r = StatementRun(m, source, printer).run();
  EXPECT_EQ(r.customersRead, 1);
  std::vector<StatementNotice::Kind> kinds;
  for (const auto& n : printer.notices) kinds.push_back(n.kind);
  EXPECT_EQ(kinds, (std::vector<StatementNotice::Kind>{StatementNotice::Kind::UnknownOrder,
                                                       StatementNotice::Kind::OpenItemViewFailed,
                                                       StatementNotice::Kind::CustomerReadFailed}));
  EXPECT_EQ(printer.notices[1].text, "Problem opening Open Item View: 47");
  EXPECT_EQ(printer.notices[2].field, "AR02Customer");
  EXPECT_EQ(source.selection.customerOrder, "ARCUS:CustCode");
  // A customer of neither billing method with no lines still gets its statement.
  EXPECT_EQ(printer.events, (std::vector<std::string>{"msg Thank you", "due 0 b4 0", "end"}));
}

// The item read fails for C2. C1 has already printed, C2 is read but not printed, and C3 is never
// read. The run reports itemReadFailed and writes no date.
TEST(StatementRun, AnItemThatCannotBeReadEndsTheRunWithoutItsStatementOrTheDate) {
  FakeSource source;
  source.company.StatementForm = 'D';
  source.customers = {cust("C1", 'O'), cust("C2", 'O'), cust("C3", 'O')};
  source.items["C1"] = {item("C1", "A", '1', 990, "10")};
  source.items["C2"] = {item("C2", "B", '1', 990, "20")};
  source.items["C3"] = {item("C3", "C", '1', 990, "30")};
  source.failItemsOf = "C2";
  FakePrinter printer;
  const StatementRunResult r = StatementRun(choices(), source, printer).run();
  EXPECT_TRUE(r.itemReadFailed);
  EXPECT_EQ(r.customersRead, 2);
  EXPECT_EQ(r.statementsPrinted, 1);  // C1 only: C2's items are incomplete, C3 is never read
  ASSERT_EQ(printer.notices.size(), 1u);
  EXPECT_EQ(printer.notices[0].kind, StatementNotice::Kind::OpenItemReadFailed);
  EXPECT_EQ(printer.notices[0].field, "AR07OpenItem");
  EXPECT_EQ(printer.notices[0].text, "AR07OPENITEM record 17: Amount holds text \"12,345.67\"");
  EXPECT_TRUE(source.writtenDates.empty());
}

// One balance-forward customer with a type '2' item of 25 and two invoice-A items of 5 and 1, so
// every case totals 25 + 5 + 1 = 31. Only the traits and the detail order vary. The cases differ
// in which lines show " bal", whether the message and "end" bands appear, and whether the date is
// written.
TEST(StatementRun, FormPresetsShapeTheBalanceColumnAndTheCompanyWrite) {
  struct Case {
    const char* what;
    StatementFormTraits traits;
    char detailOrder;
    std::vector<std::string> events;
    size_t writes;
  };
  const Case cases[] = {
      {"form D, invoice order",
       formDTraits(),
       'I',
       {"line    Balance Forward 25", "line A I r 5", "line A I r 1 bal 6", "msg Thank you",
        "due 31 b4 0", "end"},
       1},
      {"form D, date order",
       formDTraits(),
       'D',
       {"line    Balance Forward 25 bal 25", "line A I r 5 bal 30", "line A I r 1 bal 31",
        "msg Thank you", "due 31 b4 0", "end"},
       1},
      {"form A, date order",
       formATraits(),
       'D',
       {"line    Balance Forward 25", "line A I r 5", "line A I r 1 bal 31", "msg Thank you",
        "due 31 b4 0", "end"},
       1},
      {"preliminary",
       preliminaryTraits(),
       'D',
       {"line    Balance Forward 25 bal 25", "line A I r 5", "line A I r 1 bal 31", "msg ",
        "due 31 b4 0"},
       0},
  };
  // A fresh source and printer for each case keep events and written dates from carrying over.
  for (const Case& c : cases) {
    FakeSource source;
    source.company.StatementForm = 'D';
    source.customers = {cust("C1", 'B')};
    source.items["C1"] = {item("C1", "Z", '2', 900, "25"), item("C1", "A", '1', 980, "5"),
                          item("C1", "A", '1', 990, "1")};
    FakePrinter printer;
    StatementRun(choices(c.detailOrder), source, printer, c.traits).run();
    EXPECT_EQ(printer.events, c.events) << c.what;
    EXPECT_EQ(source.writtenDates.size(), c.writes) << c.what;
  }
}

// Table check of lastStatementDateToWrite. Rule::Never and a failed company read never write. A
// PDF selection blocks the write only when customers were read. Dates 0 and 3 give nullopt, while
// 4 is written.
TEST(StatementRun, CompanyDateIsWrittenOnlyWhenSafe) {
  using Rule = StatementFormTraits::CompanyUpdate;
  struct Case {
    const char* what;
    Rule rule;
    bool pdf;
    long read;
    bool companyRead;
    rt::Date date;
    std::optional<rt::Date> written;
  };
  const Case cases[] = {
      {"print run", Rule::AfterRunUnlessPdfSelected, false, 3, true, 1000, 1000},
      {"pdf run with customers", Rule::AfterRunUnlessPdfSelected, true, 3, true, 1000,
       std::nullopt},
      {"pdf run that selected nothing", Rule::AfterRunUnlessPdfSelected, true, 0, true, 1000, 1000},
      {"form without pdf mode", Rule::AfterEveryRun, true, 3, true, 1000, 1000},
      {"preliminary report", Rule::Never, false, 3, true, 1000, std::nullopt},
      {"company read failed", Rule::AfterEveryRun, false, 3, false, 1000, std::nullopt},
      {"no statement date", Rule::AfterEveryRun, false, 3, true, 0, std::nullopt},
      {"date below the first day", Rule::AfterEveryRun, false, 3, true, 3, std::nullopt},
      {"first real day", Rule::AfterEveryRun, false, 3, true, 4, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lastStatementDateToWrite(c.rule, c.pdf, c.read, c.companyRead, c.date), c.written)
        << c.what;

  // With an unreadable company, the first notice is CompanyReadFailed, nothing is written and
  // companyWritten stays false.
  FakeSource source;
  source.companyReadable = false;
  FakePrinter printer;
  const StatementRunResult r = StatementRun(choices(), source, printer).run();
  EXPECT_FALSE(r.companyWritten);
  EXPECT_TRUE(source.writtenDates.empty());
  EXPECT_EQ(printer.notices.at(0).kind, StatementNotice::Kind::CompanyReadFailed);
}

// With traits.onlyCustomer set, the run filters on MOD:CustToPrint bound to "C9". C9 has no items,
// so it is dropped with skipped true. Since PDF is chosen and a customer was read, no date is
// written.
TEST(StatementRun, OneCustomerRunMarksSkippedCustomers) {
  FakeSource source;
  source.company.StatementForm = 'D';
  source.customers = {cust("C9", 'O')};
  StatementFormTraits traits;
  traits.onlyCustomer = "C9";
  StatementModule m = choices();
  m.PDFFlag = 'Y';
  FakePrinter printer;
  StatementRun(m, source, printer, traits).run();
  EXPECT_EQ(source.selection.customerFilter, "ARCUS:CustCode = MOD:CustToPrint");
  EXPECT_EQ(source.selection.bindings.at("MOD:CustToPrint").toString(), "C9");
  EXPECT_EQ(printer.dropped, (std::vector<std::pair<std::string, bool>>{{"C9", true}}));
  EXPECT_TRUE(source.writtenDates.empty());  // a PDF run that found its customer
}

// The customer file is counted once per run, however many customers are read; the progress
// runs against that count.
TEST(StatementRun, CountsTheCustomerFileOncePerRun) {
  // Claims 4 customers while only 3 exist, so each progress step is 1/4. The shown values stop at
  // 75 rather than 100.
  struct CountingSource : FakeSource {
    int counts = 0;
    long customerCountHint() override {
      ++counts;
      return 4;
    }
  } source;
  source.company.StatementForm = 'D';
  source.customers = {cust("C1", 'O'), cust("C2", 'O'), cust("C3", 'O')};
  struct ProgressPrinter : FakePrinter {
    std::vector<int> shown;
    // Keeps every percentage the run reports, in order.
    void progress(int percent) override { shown.push_back(percent); }
  } printer;
  StatementRun(choices(), source, printer).run();
  // The hint is read once per run, not once per customer.
  EXPECT_EQ(source.counts, 1);
  EXPECT_EQ(printer.shown, (std::vector<int>{0, 25, 50, 75}));
}

}  // namespace
}  // namespace zorpel
