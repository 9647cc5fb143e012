#include "zorpel/transfer/closed_invoice_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "testing/failing_disk.h"
#include "testing/killed_at_write.h"
#include "testing/next_program_view.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

using testing::money;
using Lines = std::vector<std::string>;

const rt::Date kMar1 = rt::makeDate(3, 1, 2024);
const rt::Date kMar31 = rt::makeDate(3, 31, 2024);

class TransferTest : public testing::TransferFixture {};

TEST_F(TransferTest, OpenItemCustomerMovesZeroSumInvoicesWholeWithTheirAccountRows) {
  addCustomer("C1", "O", "01", 10, 4);
  const int charge = addItem("C1", "INV1", "1", kMar1, "100.00");
  const int payment = addItem("C1", "INV1", "2", kMar31, "-100.00");
  addItem("C1", "INV2", "1", kMar1, "50.00");
  addItem("C1", "INV2", "2", kMar1, "-49.99");  // sums to 0.01: stays, no line
  const long long before = total("C1");

  const TransferResult r = run();

  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.totals.invoices, 1u);
  EXPECT_EQ(r.totals.errors, 0u);
  EXPECT_EQ(openItems("C1"), (Lines{"INV2|1|5000", "INV2|2|-4999"}));
  EXPECT_EQ(history("C1"), (Lines{"INV1|1|10000", "INV1|2|-10000"}));
  EXPECT_EQ(events.lines, (Lines{"C1|1   Invoice Transferred"}));
  EXPECT_EQ(total("C1"), before);
  // The history row carries the item's fields and today's date; a payment keeps its reference.
  EXPECT_EQ(rows("SELECT OpenItemAID, TransferDate = " + std::to_string(rt::makeDate(3, 5, 2024)) +
                 ", ApplyToInvoice FROM AR08CLOSEDINVOICEHIST ORDER BY ClosedInvoiceAID"),
            (Lines{std::to_string(charge) + "|1|", std::to_string(payment) + "|1|APPLY"}));
  // Every account row of a moved item, the payment's too, now belongs to its history row.
  EXPECT_EQ(rows("SELECT a.OpenItemAID, h.OpenItemAID FROM AR07OPENITEMACCOUNT a JOIN "
                 "AR08CLOSEDINVOICEHIST h "
                 "ON h.ClosedInvoiceAID = a.ClosedInvoiceAID ORDER BY h.OpenItemAID"),
            (Lines{"0|" + std::to_string(charge), "0|" + std::to_string(payment)}));
  // Remit average (10 x 4 + 30) / 5 over five invoices; the last transfer date is stamped.
  EXPECT_EQ(one("SELECT AvgDaysToRemit || '/' || RemitCount FROM AR02CUSTOMER"), "14/5");
  EXPECT_EQ(one("SELECT LastTransferDate FROM WTD WHERE App='AR'"),
            std::to_string(rt::makeDate(3, 5, 2024)));

  // A second run finds nothing left to move.
  const TransferResult again = run();
  EXPECT_TRUE(again.nothingFound);
  EXPECT_EQ(openItems("C1").size(), 2u);
}

// The program killed at any write of a move: the invoice is open with its account rows, or in the
// history with them and counted in the customer's remit statistics, never both and never neither.
TEST_F(TransferTest, KilledAtAnyWriteAMoveIsWholeOrNotMade) {
  addCustomer("C1", "O");
  addItem("C1", "INV1", "1", kMar1, "100.00");
  addItem("C1", "INV1", "2", kMar31, "-100.00");
  const long writes = qev::testing::killAtEveryWrite<std::vector<std::string>>(
      [&] { run(); },
      [&] {
        std::vector<std::string> state = everything();
        state.push_back(one("SELECT AvgDaysToRemit || '/' || RemitCount FROM AR02CUSTOMER"));
        return state;
      });
  EXPECT_GT(writes, 4);
  EXPECT_TRUE(openItems("C1").empty());
}

TEST_F(TransferTest, DateCutOffKeepsTheWholeInvoiceOpen) {
  addCustomer("C1", "O");
  addItem("C1", "INV1", "1", kMar1, "30.00");
  addItem("C1", "INV1", "2", kMar1 + 5, "-10.00");
  addItem("C1", "INV1", "2", kMar31, "-20.00");
  struct Case {
    rt::Date cutOff;
    size_t open;
  } cases[] = {{kMar31 - 1, 3}, {kMar31, 0}};
  for (const Case& c : cases) {
    TransferSelection s = everyCustomer();
    s.dateLimit = true;
    s.transferDate = c.cutOff;
    s.detail = true;
    run(s);
    EXPECT_EQ(openItems("C1").size(), c.open);
  }
  EXPECT_EQ(events.lines, (Lines{"C1|INV1     Transferred"}));
}

TEST_F(TransferTest, BalanceForwardCreditsPayOldestDebitsAndSplitTheLastCredit) {
  addCustomer("B1", "B");
  addItem("B1", "D1", "1", kMar1, "100.00");
  addItem("B1", "CR1", "2", kMar1 + 1, "-90.00");
  addItem("B1", "D2", "1", kMar1 + 2, "80.00");
  addItem("B1", "CR2", "2", kMar1 + 3, "-60.00");
  addItem("B1", "D3", "1", kMar1 + 4, "40.00");
  const long long before = total("B1");
  TransferSelection s = everyCustomer();
  s.detail = true;

  TransferResult r = run(s);

  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.totals.items, 4u);  // two debits, one credit, one split
  EXPECT_EQ(openItems("B1"), (Lines{"D2|1|8000", "PARTIAL|2|-1000"}));
  EXPECT_EQ(history("B1"), (Lines{"D1|1|10000", "D3|1|4000", "CR1|2|-9000", "P3524|2|-5000"}));
  EXPECT_EQ(events.lines, (Lines{"B1|D1       Item Transferred", "B1|D3       Item Transferred",
                                 "B1|CR1      Item Transferred", "B1|CR2      Partial Transfer"}));
  EXPECT_EQ(total("B1"), before);

  // A later debit that the remainder pays in part: the remainder is split again and its
  // history row grows; no second history row is made for it.
  addItem("B1", "D4", "1", kMar1 + 6, "5.00");
  s.detail = false;
  r = run(s, rt::makeDate(3, 6, 2024));
  EXPECT_EQ(openItems("B1"), (Lines{"D2|1|8000", "PARTIAL|2|-500"}));
  EXPECT_EQ(history("B1"),
            (Lines{"D1|1|10000", "D3|1|4000", "CR1|2|-9000", "P3524|2|-5500", "D4|1|500"}));
  EXPECT_EQ(events.lines, (Lines{"B1|1   Item Transferred", "B1|1 Partial Item Transferred"}));
  EXPECT_EQ(total("B1"), before + 500);
}

TEST_F(TransferTest, SplitFindsOnlyItsOwnCustomersEarlierRow) {
  addCustomer("B1", "B");
  const int id = addItem("B1", "PARTIAL", "2", kMar1, "-30.00");
  addItem("B1", "D1", "1", kMar1 + 1, "10.00");
  // Another customer's history row under the same open-item identifier (a reused identifier).
  auto& h = glo::AR08CLOSEDINVOICEHIST;
  h.clear();
  h.OpenItemAID = id;
  h.CustCode = "ZZ";
  h.Invoice = "P1124";
  h.Type = "2";
  h.TransDate = kMar1;
  h.Amount = money("-7.00");
  ASSERT_EQ(h.Access.TryInsert(), 0);

  run();
  EXPECT_EQ(history("ZZ"), (Lines{"P1124|2|-700"}));
  EXPECT_EQ(history("B1"), (Lines{"D1|1|1000", "P3524|2|-1000"}));
}

TEST_F(TransferTest, BalanceForwardWithEveryDebitLargerThanItsCreditsMovesNothing) {
  addCustomer("B1", "B");
  addItem("B1", "D1", "1", kMar1, "100.00");
  addItem("B1", "CR1", "2", kMar1, "-50.00");
  const TransferResult r = run();
  EXPECT_TRUE(r.nothingFound);
  EXPECT_EQ(openItems("B1").size(), 2u);
  EXPECT_TRUE(events.lines.empty());
}

TEST_F(TransferTest, SelectionByCodeCycleAndBillingMethod) {
  struct Case {
    const char* name;
    TransferSelection s;
    Lines left;  // customers whose items stay open
  } cases[] = {
      {"start and end code", {'A', "B1", "B1", "", "", false, 0, false}, {"A1", "C1"}},
      {"open item only", {'O', "", "", "", "", false, 0, false}, {"B1"}},
      {"cycle range", {'A', "", "", "02", "03", false, 0, false}, {"A1"}},
      // Blank, as the module holds it until the criteria window sets it: nothing moves.
      {"not yet chosen", {}, {"A1", "B1", "C1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearAll();
    addCustomer("A1", "O", "01");
    addCustomer("B1", "B", "02");
    addCustomer("C1", "O", "03");
    for (const char* code : {"A1", "B1", "C1"}) {
      addItem(code, "I", "1", kMar1, "5.00");
      addItem(code, "I", "2", kMar1, "-5.00");
    }
    run(c.s);
    Lines left;
    for (const char* code : {"A1", "B1", "C1"})
      if (!openItems(code).empty()) left.push_back(code);
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(TransferTest, OrphanItemsAreSkippedAndAnUnknownBillingMethodStopsTheRun) {
  addItem("A0", "I", "1", kMar1, "5.00");  // no such customer
  addItem("A0", "I", "2", kMar1, "-5.00");
  addCustomer("B1", "X");
  addItem("B1", "I", "1", kMar1, "5.00");
  addCustomer("C1", "O");
  addItem("C1", "I", "1", kMar1, "5.00");
  addItem("C1", "I", "2", kMar1, "-5.00");

  const TransferResult r = run();

  EXPECT_EQ(
      events.errors,
      (Lines{"A0|Problem Retrieving Customer for Open Item. \r Error: 35. Skipping Open Item."}));
  EXPECT_EQ(events.stops, (Lines{"INVALID BILL METHOD: B1       :X"}));
  EXPECT_FALSE(r.complete);
  EXPECT_FALSE(r.nothingFound);
  EXPECT_EQ(openItems("C1").size(), 2u);            // the run ended before C1
  EXPECT_EQ(one("SELECT COUNT(*) FROM WTD"), "0");  // an incomplete run stamps no date
}

// A write that fails, made to fail by the database itself: SQLite's error (90), never a duplicate
// key.
struct Fault {
  const char* name;
  const char* trigger;  // body of a BEFORE trigger that aborts
  const char* line;     // the error line the run shows
};

TEST_F(TransferTest, AFaultAtAnyWriteOfAnInvoiceLeavesItAsItWas) {
  const Fault faults[] = {
      {"history insert", "BEFORE INSERT ON AR08CLOSEDINVOICEHIST WHEN NEW.OpenItemAID = 2",
       "C1|INV1     Insert Closed Error: 90"},
      {"account row", "BEFORE UPDATE ON AR07OPENITEMACCOUNT WHEN OLD.OpenItemAID = 2",
       "C1|INV1     Update Acct Error: 90"},
      {"open item delete", "BEFORE DELETE ON AR07OPENITEM WHEN OLD.OpenItemAID = 2",
       "C1|INV1     Delete Open Error: 90"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    clearAll();
    addCustomer("C1", "O", "01", 3, 1);
    addItem("C1", "INV1", "1", kMar1, "10.00");
    addItem("C1", "INV1", "2", kMar1, "-10.00");
    addItem("C1", "INV2", "1", kMar1, "7.00");
    addItem("C1", "INV2", "2", kMar1, "-7.00");
    rt::Database::exec(std::string("CREATE TRIGGER fault ") + f.trigger +
                       " BEGIN SELECT RAISE(ABORT, 'fault'); END");
    const Lines before = everything();
    const TransferResult r = run();
    // INV1 is untouched (its first item's writes undone too); INV2 still moves.
    EXPECT_EQ(openItems("C1"), (Lines{"INV1|1|1000", "INV1|2|-1000"}));
    EXPECT_EQ(history("C1"), (Lines{"INV2|1|700", "INV2|2|-700"}));
    EXPECT_EQ(events.lines, (Lines{f.line, "C1|1   Invoice Transferred"}));
    EXPECT_EQ(r.totals.invoices, 1u);
    EXPECT_EQ(r.totals.errors, 1u);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(one("SELECT RemitCount FROM AR02CUSTOMER"),
              "2");  // only the committed invoice counts
    EXPECT_NE(everything(), before);
  }
}

TEST_F(TransferTest, AFaultAnywhereInACreditApplicationUndoesAllOfIt) {
  const Fault faults[] = {
      {"credit history insert", "BEFORE INSERT ON AR08CLOSEDINVOICEHIST WHEN NEW.Invoice = 'CR1'",
       "B1|CR1      Insert Closed Error: 90"},
      {"split history insert", "BEFORE INSERT ON AR08CLOSEDINVOICEHIST WHEN NEW.Invoice = 'P3524'",
       "B1|CR2      Error insert hist: 90"},
      {"split open update", "BEFORE UPDATE ON AR07OPENITEM WHEN NEW.Invoice = 'PARTIAL'",
       "B1|PARTIAL  Error update open: 90"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    clearAll();
    addCustomer("B1", "B");
    addItem("B1", "D1", "1", kMar1, "100.00");
    addItem("B1", "CR1", "2", kMar1 + 1, "-90.00");
    addItem("B1", "CR2", "2", kMar1 + 3, "-60.00");
    rt::Database::exec(std::string("CREATE TRIGGER fault ") + f.trigger +
                       " BEGIN SELECT RAISE(ABORT, 'fault'); END");
    const Lines before = everything();
    const TransferResult r = run();
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(events.lines, (Lines{f.line}));
    EXPECT_EQ(r.totals.items, 0u);
    EXPECT_EQ(r.totals.errors, 1u);
    EXPECT_TRUE(r.complete);  // a failed credit pass leaves the customer and goes on
  }
}

TEST_F(TransferTest, AFaultGrowingAnEarlierSplitRowUndoesTheApplication) {
  addCustomer("B1", "B");
  addItem("B1", "D1", "1", kMar1, "100.00");
  addItem("B1", "CR1", "2", kMar1 + 1, "-150.00");
  run();  // D1 paid, CR1 split: history row P3524 of -100.00, open remainder -50.00
  addItem("B1", "D2", "1", kMar1 + 2, "20.00");
  rt::Database::exec(
      "CREATE TRIGGER fault BEFORE UPDATE ON AR08CLOSEDINVOICEHIST "
      "BEGIN SELECT RAISE(ABORT, 'fault'); END");
  const Lines before = everything();
  const TransferResult r = run(everyCustomer(), rt::makeDate(3, 6, 2024));
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(events.lines, (Lines{"B1|PARTIAL  Error update hist: 90"}));
  EXPECT_EQ(r.totals.errors, 1u);
}

TEST_F(TransferTest, AFailedDebitMoveStopsTheRun) {
  addCustomer("B1", "B");
  addItem("B1", "D1", "1", kMar1, "10.00");
  addItem("B1", "CR1", "2", kMar1, "-10.00");
  addCustomer("C1", "O");
  addItem("C1", "I", "1", kMar1, "5.00");
  addItem("C1", "I", "2", kMar1, "-5.00");
  rt::Database::exec(
      "CREATE TRIGGER fault BEFORE DELETE ON AR07OPENITEM WHEN OLD.Invoice = 'D1' "
      "BEGIN SELECT RAISE(ABORT, 'fault'); END");
  const TransferResult r = run();
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(openItems("B1").size(), 2u);
  EXPECT_EQ(openItems("C1").size(), 2u);
  EXPECT_EQ(events.lines, (Lines{"B1|D1       Delete Open Error: 90"}));
}

// The customer's remit statistics cannot be written in the move: the failure is told once, with
// SQLite's code, the invoice stays open and the run stops.
TEST_F(TransferTest, ARemitWriteThatFailsIsToldOnceAndMovesNothing) {
  addCustomer("C1", "O");
  addItem("C1", "I", "1", kMar1, "5.00");
  addItem("C1", "I", "2", kMar1, "-5.00");
  rt::Database::exec(
      "CREATE TRIGGER fault BEFORE UPDATE ON AR02CUSTOMER BEGIN SELECT RAISE(ABORT, 'fault'); "
      "END");
  const TransferResult r = run();
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(openItems("C1").size(), 2u);
  EXPECT_EQ(history("C1"), Lines{});
  EXPECT_EQ(events.lines, (Lines{"C1|I        Commit Error: 90"}));
  EXPECT_EQ(events.errors, (Lines{"SQLite code 19|Update Customer C1        Remit Error. fault"}));
}

TEST_F(TransferTest, AMoveThatCannotBeginStopsItsCustomerAndTheRunSaysSo) {
  addCustomer("C1", "O");
  addItem("C1", "I", "1", kMar1, "5.00");
  addItem("C1", "I", "2", kMar1, "-5.00");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(rt::Database::path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  rt::Database::endOpenReads();
  const TransferResult r = run();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(events.lines, (Lines{"C1|I        Begin Error: 90"}));
  // The status line holds the number only; the driver's reason comes with the error message.
  EXPECT_EQ(events.errors,
            (Lines{"SQLite code 5|Invoice I Transfer Not Begun. the data file qevdata.sqlite is "
                   "held by another job (database is locked); try again when that job has "
                   "finished"}));
  EXPECT_EQ(r.totals.errors, 1u);
  EXPECT_EQ(openItems("C1").size(), 2u);
}

// The disk reports an error as an invoice's move is committed, and the file is read back: a move
// the file holds is counted and told with the disk's error; one it does not hold is a commit error
// and stays open. The run goes on with the next invoice either way.
TEST_F(TransferTest, AMoveTheDiskReportedIsToldByWhatTheFileHolds) {
  using Sync = qev_testing::FailingDisk::Sync;
  const std::string disk =
      "the disk reported an error writing the data file qevdata.sqlite (disk I/O error); have "
      "the disk checked if it happens again";
  struct Case {
    Sync sync;
    const char* customer;
    Lines open, lines, errors;
  } cases[] = {
      {Sync::Checkpoint,
       "C1",
       {},
       {"C1|2   Invoices Transferred"},
       {"SQLite code 10|Invoice I1 Transferred, but the disk reported an error while making it "
        "durable. " +
        disk}},
      {Sync::Journal,
       "C2",
       {"I1|1|500", "I1|2|-500"},
       {"C2|I1       Commit Error: 90", "C2|1   Invoice Transferred"},
       {"SQLite code 10|Invoice I1 Transfer Not Committed. " + disk +
        "; read back, none of the changes are in the data file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.customer);
    addCustomer(c.customer, "O");
    for (const char* invoice : {"I1", "I2"}) {
      addItem(c.customer, invoice, "1", kMar1, "5.00");
      addItem(c.customer, invoice, "2", kMar1, "-5.00");
    }
    {
      qev_testing::FailingDisk failing;
      rt::Database::ensureTable(glo::AR08CLOSEDINVOICEHIST);
      failing.refuseCommitOf("AR08CLOSEDINVOICEHIST", c.sync);
      run();
      EXPECT_EQ(failing.refusedSyncs(), 1);
    }
    EXPECT_EQ(openItems(c.customer), c.open);
    EXPECT_EQ(events.lines, c.lines);
    EXPECT_EQ(events.errors, c.errors);
    // The program killed now: the next one finds what was told.
    EXPECT_EQ(
        qev_testing::NextProgramView().value(
            "SELECT COUNT(*) FROM AR07OPENITEM WHERE CustCode = '" + std::string(c.customer) + "'"),
        std::to_string(c.open.size()));
  }
}

// The process dies in the middle of an invoice, after its first open item was deleted: when the
// data is opened again, the invoice is whole and open and no history row was kept.
void dieNow(sqlite3_context*, int, sqlite3_value**) {
  _exit(3);
}

TEST_F(TransferTest, ACrashInTheMiddleOfAMoveLosesNothing) {
  addCustomer("C1", "O");
  addItem("C1", "INV1", "1", kMar1, "10.00");
  addItem("C1", "INV1", "2", kMar1, "-10.00");
  const Lines before = everything();
  for (glo::FileObject* f : files()) f->Access.Close();
  rt::Database::closeThreadConnection();
  EXPECT_EXIT(
      {
        for (glo::FileObject* f : files()) f->Access.Open();
        sqlite3_create_function(rt::Database::connection(), "die_now", 0, SQLITE_UTF8, nullptr,
                                dieNow, nullptr, nullptr);
        rt::Database::exec(
            "CREATE TEMP TRIGGER crash AFTER DELETE ON AR07OPENITEM BEGIN SELECT die_now(); END");
        run();
        _exit(0);
      },
      ::testing::ExitedWithCode(3), "");
  for (glo::FileObject* f : files()) ASSERT_EQ(f->Access.Open(), 0);
  EXPECT_EQ(everything(), before);
}

}  // namespace
}  // namespace zorpel
