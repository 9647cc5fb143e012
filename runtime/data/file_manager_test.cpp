/*
 * Tests one file manager against a real SQLite table in a per-test data folder: key scans in both
 * directions, full and partial fetches, positioned reads, writes during a scan, field-limited
 * updates, bulk deletes, duplicate-key and driver failures, and per-thread buffers and numbering.
 * TSTITEM and ItemAccess are globals shared by every test, so each test runs between SetUp's Open
 * and TearDown's Close. A test that installs an error class or message box service removes it
 * before it ends. add() writes one record through the buffer, and read() collects the invoices a
 * scan returns.
 */
#include "runtime/data/file_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/core/error_manager.h"
#include "runtime/data/fields.h"
#include "testing/data_folder_test.h"
#include "testing/recording_message_boxes.h"

namespace rt {
namespace {

// The four keys give the scan tests different orders. KeyCustDate mixes an ascending and a
// descending component. KeyInvoice is unique, so taking an existing invoice fails with
// kDuplicateKey below. KeyName is read ignoring case, and KeySeq numbers Seq within each Cust when
// Seq is 0 on insert.
FileSchema itemSchema() {
  FileSchema s;
  s.name = "TSTITEM";
  s.prefix = "TIT";
  s.fields = {{"Cust", FieldType::String, 8},  {"Invoice", FieldType::Long},
              {"TransDate", FieldType::Date},  {"Amount", FieldType::Decimal, 11, 2},
              {"Name", FieldType::String, 20}, {"Seq", FieldType::Long}};
  s.keys = {makeKey("KeyCustDate", "+Cust,-TransDate"), makeKey("KeyInvoice", "+Invoice", true),
            makeKey("KeyName", "+Name", false, true),
            makeKey("KeySeq", "+Cust,+Seq", true, false, false, true)};
  return s;
}

// The dictionary pattern: a file object with typed members.
struct ItemFile : DataFile {
  ItemFile() : DataFile(itemSchema()) {}
  StringField Cust{*this, "Cust"};
  LongField Invoice{*this, "Invoice"};
  DateField TransDate{*this, "TransDate"};
  DecimalField Amount{*this, "Amount"};
  // A field may also be named with the file prefix, as Name is here.
  StringField Name{*this, "TIT:Name"};
  LongField Seq{*this, "Seq"};
};
// Process-wide objects, as a declared file and its manager are; EachThreadHasItsOwnBuffer shows
// that each thread still gets its own record buffer.
ItemFile TSTITEM;
FileManager ItemAccess(TSTITEM);

class FileManagerTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Open creates the table on first use, so every test starts with the table in place.
    ASSERT_EQ(ItemAccess.Open(), 0);
  }
  void TearDown() override {
    ItemAccess.Close();
    DataFolderTest::TearDown();
  }
  // Amount is derived from the invoice so a read can be checked against it: invoice 1 gives 105
  // units at 2 places, that is 1.05. A failing ASSERT here returns only from add, not from the
  // test.
  void add(const char* cust, int invoice, int date, const char* name = "") {
    TSTITEM.clear();
    TSTITEM.Cust = cust;
    TSTITEM.Invoice = invoice;
    TSTITEM.TransDate = date;
    TSTITEM.Name = name;
    TSTITEM.Amount = Decimal::fromUnits(invoice * 100 + 5, 2);
    ASSERT_EQ(ItemAccess.TryInsert(), 0) << ItemAccess.Error();
  }
  // Reads with TryNext (or TryPrevious) and returns the invoices in the order read.
  std::vector<int> read(bool forward, int limit = 100) {
    // Stops at the first read that finds nothing or once `limit` invoices are collected, so a test
    // can turn round and resume from the current record.
    std::vector<int> out;
    while (static_cast<int>(out.size()) < limit &&
           (forward ? ItemAccess.TryNext() : ItemAccess.TryPrevious()).found())
      out.push_back(TSTITEM.Invoice);
    return out;
  }
};

TEST_F(FileManagerTest, KeysReadInTheirOrderAndDirection) {
  add("B", 1, 100, "bob");
  add("A", 2, 100, "Carl");
  add("B", 3, 300, "alice");
  add("A", 4, 200, "Bob");
  add("B", 5, 200, "ALICE");
  // Expected orders, traced from the five records. On KeyCustDate, A holds 4 (date 200) then 2
  // (100), and B holds 3 (300), 5 (200), 1 (100). On KeyName, alice and ALICE tie and go by record
  // position, 3 before 5. On KeySeq, A's records got Seq 1 and 2 in insert order (2, 4), and B's
  // got 1 to 3 (1, 3, 5).
  struct Case {
    const char* key;
    std::vector<int> order;
  } cases[] = {
      {"KeyCustDate", {4, 2, 3, 5, 1}},  // customer up, date down
      {"KeyInvoice", {1, 2, 3, 4, 5}},
      {"KeyName", {3, 5, 1, 4, 2}},     // case ignored; equal names by record position
      {"TIT:KeySeq", {2, 4, 1, 3, 5}},  // autonumbered within each customer
  };
  for (const Case& c : cases) {
    // Each key is read forward from SetFirst and then backward from SetLast, and the backward list
    // must be the exact reverse; the prefixed TIT:KeySeq names a key too.
    ItemAccess.SetFirst(c.key);
    EXPECT_EQ(read(true), c.order) << c.key;
    ItemAccess.SetLast(c.key);
    std::vector<int> backward(c.order.rbegin(), c.order.rend());
    EXPECT_EQ(read(false), backward) << c.key;
  }
  // A read past the start of a finished scan answers kNoRecord, which differs from the kNotFound
  // of a fetch that finds nothing.
  EXPECT_EQ(ItemAccess.TryPrevious().code(), data_error::kNoRecord);
}

TEST_F(FileManagerTest, SetPositionsAcrossADescendingComponent) {
  // In KeyCustDate order, A's records read 4, 3, 2, 1 (dates 40 down to 10), followed by B's
  // invoice 9.
  for (int i = 1; i <= 4; ++i) add("A", i, i * 10);  // dates 10..40: read 40, 30, 20, 10
  add("B", 9, 50);
  TSTITEM.Cust = "A";
  TSTITEM.TransDate = 25;  // at or after 25 in descending order: 20 first
  ItemAccess.Set("KeyCustDate");
  EXPECT_EQ(read(true, 2), (std::vector<int>{2, 1}));
  EXPECT_EQ(read(true, 1), (std::vector<int>{9}));         // on into the next customer
  EXPECT_EQ(read(false, 3), (std::vector<int>{1, 2, 3}));  // back from the current record
  // Turning forward again continues after the current record 3, so 2 comes next and 3 is not read
  // twice.
  EXPECT_EQ(read(true, 1), (std::vector<int>{2}));
}

TEST_F(FileManagerTest, FetchByFullOrPartialKeyAndFailedFetchClears) {
  add("A", 1, 10, "x");
  add("A", 2, 30, "y");
  add("C", 3, 20, "z");
  TSTITEM.clear();
  TSTITEM.Cust = "A";
  EXPECT_TRUE(ItemAccess.TryFetch("KeyCustDate", 1).found());  // first of the group: latest date
  EXPECT_EQ(TSTITEM.Invoice, 2);
  TSTITEM.Cust = "A";
  TSTITEM.TransDate = 10;
  EXPECT_TRUE(ItemAccess.TryFetch("KeyCustDate").found());
  EXPECT_EQ(TSTITEM.Invoice, 1);
  EXPECT_EQ(TSTITEM.Amount.get(), Decimal::fromUnits(105, 2));
  TSTITEM.Name = "Y";  // noCase key
  EXPECT_TRUE(ItemAccess.TryFetch("KeyName").found());
  EXPECT_EQ(TSTITEM.Invoice, 2);
  TSTITEM.Cust = "B";
  // Customer B has no records, so the fetch both answers and records kNotFound and clears the
  // buffer: the key fields are blank and Invoice is 0.
  EXPECT_EQ(ItemAccess.TryFetch("KeyCustDate", 1).code(), data_error::kNotFound);
  EXPECT_EQ(ItemAccess.ErrorCode(), data_error::kNotFound);
  EXPECT_EQ(TSTITEM.Cust.clipped(), "");
  EXPECT_EQ(TSTITEM.Invoice, 0);
  int64_t pos = 0;
  TSTITEM.Invoice = 3;
  ASSERT_TRUE(ItemAccess.TryFetch("KeyInvoice").found());
  // The position identifies the record found; after the buffer is cleared, fetching by that
  // position alone brings its fields back.
  pos = ItemAccess.Position();
  TSTITEM.clear();
  EXPECT_TRUE(ItemAccess.TryFetchPosition(pos).found());
  EXPECT_EQ(TSTITEM.Cust.clipped(), "C");
}

TEST_F(FileManagerTest, DeleteDuringScanGoesOnWithTheNextRecord) {
  for (int i = 1; i <= 6; ++i) add("A", i, 0);
  ItemAccess.SetFirst("KeyInvoice");
  std::vector<int> seen;
  // Evens are deleted and odds updated in the middle of a KeyInvoice scan. Every record is still
  // seen once, since a delete resumes at the next record and changing Name leaves the KeyInvoice
  // order alone.
  while (ItemAccess.TryNext().found()) {
    seen.push_back(TSTITEM.Invoice);
    if (TSTITEM.Invoice % 2 == 0) {
      ASSERT_EQ(ItemAccess.TryDelete(), 0);
    } else {
      TSTITEM.Name = "kept";
      ASSERT_EQ(ItemAccess.TryUpdate(), 0);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ItemAccess.Records(), 3);
  ItemAccess.SetFirst("KeyName");
  // All three remaining names are "kept", so KeyName orders them by record position.
  EXPECT_EQ(read(true), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(ItemAccess.TryDelete(), 0);                      // the last read record
  EXPECT_EQ(ItemAccess.TryDelete(), data_error::kNoRecord);  // nothing current any more
}

// Only the named fields are written: a column changed by another writer since the read stays.
TEST_F(FileManagerTest, UpdateFieldsWritesOnlyTheNamedFields) {
  add("A", 1, 100, "first");
  add("A", 2, 200, "second");
  TSTITEM.Invoice = 1;
  ASSERT_TRUE(ItemAccess.TryFetch("KeyInvoice").found());
  // Changes Name in the table after the fetch, outside the manager, so the test can tell whether
  // the update writes Name back.
  Database::exec("UPDATE TSTITEM SET Name = 'elsewhere' WHERE Invoice = 1");
  TSTITEM.Name = "buffer";
  TSTITEM.TransDate = 150;
  TSTITEM.Amount = Decimal::fromUnits(777, 2);
  // Name was changed in the buffer too but is not named, so it must keep the value written through
  // SQL.
  ASSERT_EQ(ItemAccess.TryUpdateFields({"TransDate", "Amount"}), 0) << ItemAccess.Error();
  TSTITEM.Invoice = 1;
  ASSERT_TRUE(ItemAccess.TryFetch("KeyInvoice").found());
  EXPECT_EQ(TSTITEM.TransDate.get(), 150);
  EXPECT_EQ(TSTITEM.Amount.get(), Decimal::fromUnits(777, 2));
  EXPECT_EQ(TSTITEM.Name.clipped(), "elsewhere");
  TSTITEM.Invoice = 2;  // a unique key broken by the named fields is a duplicate key
  ASSERT_TRUE(ItemAccess.TryFetch("KeyInvoice").found());
  TSTITEM.Invoice = 1;
  EXPECT_EQ(ItemAccess.TryUpdateFields({"Invoice"}), data_error::kDuplicateKey);
  // An unknown field name fails as kBadExpression.
  EXPECT_EQ(ItemAccess.TryUpdateFields({"NoSuchField"}), data_error::kBadExpression);
  TSTITEM.clear();
  EXPECT_EQ(ItemAccess.TryUpdateFields({"Name"}), data_error::kNoRecord);
}

TEST_F(FileManagerTest, DeleteMatchingTakesTheKeysLeadingValuesAndItsCase) {
  add("A", 1, 100, "bob");
  add("B", 2, 100, "Bob");
  add("A", 3, 200, "BOB");
  add("A", 4, 100, "carl");
  TSTITEM.clear();
  TSTITEM.Cust = "A";
  TSTITEM.TransDate = 100;
  int64_t deleted = -1;
  // A full KeyCustDate match on A and 100 takes invoices 1 and 4, but not 3 (date 200) or 2
  // (customer B).
  ASSERT_EQ(ItemAccess.TryDeleteMatching("KeyCustDate", 0, &deleted), 0);
  EXPECT_EQ(deleted, 2);
  TSTITEM.Name = "bOb";  // the key ignores case
  // Only Name's component is compared, ignoring case as the key does, so Bob and BOB, the two
  // remaining records, both go.
  ASSERT_EQ(ItemAccess.TryDeleteMatching("KeyName", 1, &deleted), 0);
  EXPECT_EQ(deleted, 2);
  ItemAccess.SetFirst("KeyInvoice");
  EXPECT_EQ(read(true), std::vector<int>{});
  // With nothing left to match, the call still returns 0 and sets deleted to 0.
  EXPECT_EQ(ItemAccess.TryDeleteMatching("KeyName", 1, &deleted), 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(ItemAccess.TryDeleteMatching("NoKey"), data_error::kBadExpression);
}

TEST_F(FileManagerTest, DuplicateKeyAndAutoNumberRestart) {
  add("A", 1, 0);
  add("A", 2, 0);
  // Seq was 0 in both inserts, so each took the group's max+1, and the buffer holds the number
  // given: 1, then 2.
  EXPECT_EQ(TSTITEM.Seq, 2);
  TSTITEM.clear();
  TSTITEM.Cust = "B";
  TSTITEM.Invoice = 1;  // unique key taken
  EXPECT_EQ(ItemAccess.TryInsert(), data_error::kDuplicateKey);
  EXPECT_EQ(ItemAccess.Records(), 2);
  TSTITEM.Invoice = 2;  // update into another's unique key
  TSTITEM.Cust = "A";
  // KeyInvoice has one component, so Cust plays no part in this fetch.
  ASSERT_TRUE(ItemAccess.TryFetch("KeyInvoice").found());
  TSTITEM.Invoice = 1;
  EXPECT_EQ(ItemAccess.TryUpdate(), data_error::kDuplicateKey);

  // Recreate empties the work file and restarts both the autonumber (Seq 1 again) and record
  // positions (1).
  ASSERT_EQ(ItemAccess.Recreate(), 0);
  EXPECT_EQ(ItemAccess.Records(), 0);
  add("A", 7, 0);
  EXPECT_EQ(TSTITEM.Seq, 1);
  EXPECT_EQ(ItemAccess.Position(), 1);  // record positions restart too
}

TEST_F(FileManagerTest, FieldAssignmentFitsStringsAndRoundsDecimals) {
  struct Case {
    Value in;
    std::string field, out;
  } cases[] = {
      {Value("ABCDEFGHIJ"), "Cust", "ABCDEFGH"},
      {Value("AB"), "Cust", "AB      "},
      {Value(Decimal::fromUnits(12345, 3)), "Amount", "12.35"},
      {Value(Decimal::fromUnits(-12345, 3)), "Amount", "-12.35"},
      {Value("7.5"), "Invoice", "7"},
  };
  for (const Case& c : cases) {
    TSTITEM.set(c.field, c.in);
    EXPECT_EQ(TSTITEM.get(c.field).toString(), c.out) << c.field;
  }
  // After the loop Cust holds the padded "AB". The snapshot keeps it, sameAs sees the change, and
  // restore puts it back.
  RecordSnapshot saved = TSTITEM.snapshot();
  TSTITEM.Cust = "changed";
  EXPECT_FALSE(TSTITEM.sameAs(saved));
  TSTITEM.restore(saved);
  EXPECT_EQ(TSTITEM.Cust.clipped(), "AB");
}

TEST_F(FileManagerTest, EachThreadHasItsOwnBuffer) {
  add("A", 1, 0);
  TSTITEM.Cust = "MAIN";
  std::string seenByWorker;
  int workerInvoice = -1;
  // The worker's buffer starts blank (Cust is 8 spaces), and its assignments never reach the main
  // thread's buffer. It fetches without calling Open itself and closes its own connection before
  // it ends.
  std::thread worker([&] {
    seenByWorker = TSTITEM.Cust.str();
    TSTITEM.Invoice = 1;
    if (ItemAccess.TryFetch("KeyInvoice").found()) workerInvoice = TSTITEM.Invoice;
    TSTITEM.Cust = "WORKER";
    Database::closeThreadConnection();
  });
  worker.join();
  EXPECT_EQ(seenByWorker, std::string(8, ' '));
  EXPECT_EQ(workerInvoice, 1);
  EXPECT_EQ(TSTITEM.Cust.clipped(), "MAIN");
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

TEST_F(FileManagerTest, ThreadsInsertingAtOnceGetDistinctAutoNumbers) {
  constexpr int kThreads = 4, kEach = 40;
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < kEach; ++i) {
        TSTITEM.clear();
        // Every thread inserts into the same SAME group with Seq 0, so each insert takes max+1 of
        // a group that the other threads are writing at the same time.
        TSTITEM.Cust = "SAME";  // one numbering group for everybody
        TSTITEM.Invoice = 1000 * (t + 1) + i;
        if (ItemAccess.TryInsert() != 0) ++failures[t];
      }
      Database::closeThreadConnection();
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
  ItemAccess.SetFirst("KeySeq");
  int expected = 1;
  while (ItemAccess.TryNext().found()) EXPECT_EQ(TSTITEM.Seq, expected++);
  EXPECT_EQ(expected, kThreads * kEach + 1);
}

TEST_F(FileManagerTest, WriteDuringAScanSeesOtherThreadsCommits) {
  for (int i = 1; i <= 3; ++i) add("A", i, 0);
  ItemAccess.SetFirst("KeyInvoice");
  ASSERT_TRUE(ItemAccess.TryNext().found());  // the scan now holds a read open
  // Another thread commits a new record while this thread's scan still has its read open.
  std::thread other([&] {
    add("B", 10, 0);
    Database::closeThreadConnection();
  });
  other.join();
  TSTITEM.Name = "written";
  // The update must succeed although the scan read an older state of the table. The scan then goes
  // on after invoice 1 and also sees the other thread's invoice 10.
  EXPECT_EQ(ItemAccess.TryUpdate(), 0) << ItemAccess.Error();
  EXPECT_EQ(read(true), (std::vector<int>{2, 3, 10}));
}

TEST_F(FileManagerTest, AFetchThatFindsNoneIsNoFailureAndStaysQuiet) {
  auto boxes = std::make_shared<RecordingMessageBoxes>();
  setMessageBoxService(boxes);
  ErrorClass errors;
  ItemAccess.SetErrors(&errors);
  TSTITEM.clear();
  TSTITEM.Invoice = 99;
  // With an error class and a recording message box service installed, a fetch that finds nothing
  // shows no box but still leaves kNotFound as the current error status.
  const ReadResult read = ItemAccess.TryFetch("KeyInvoice");
  EXPECT_FALSE(read.found());
  EXPECT_EQ(read.code(), data_error::kNotFound);
  EXPECT_EQ(boxes->requests().size(), 0u);
  EXPECT_EQ(ErrorStatusClass::current().ErrorCode(), data_error::kNotFound);
  // Both are process-wide, so they are removed before the next test.
  ItemAccess.SetErrors(nullptr);
  setMessageBoxService(nullptr);
}

TEST_F(FileManagerTest, OnlyABrokenUniqueKeyIsADuplicateKeyAndOtherRefusalsCarrySqlitesReason) {
  add("A", 1, 0);
  add("A", 2, 0);
  // The triggers refuse an insert of invoice 9 and an update that sets Name to LOCKED, each with
  // its own message.
  Database::exec(
      "CREATE TRIGGER closed_insert BEFORE INSERT ON TSTITEM WHEN NEW.Invoice = 9 "
      "BEGIN SELECT RAISE(ABORT, 'period closed'); END;"
      "CREATE TRIGGER closed_update BEFORE UPDATE ON TSTITEM WHEN NEW.Name = 'LOCKED' "
      "BEGIN SELECT RAISE(ABORT, 'record locked'); END;");
  auto boxes = std::make_shared<RecordingMessageBoxes>();
  setMessageBoxService(boxes);
  ErrorClass errors;
  ItemAccess.SetErrors(&errors);
  struct Case {
    const char* what;
    int invoice;  // inserted, or 0: the record of invoice 2 updated
    const char* name;
    int result;
    const char* says;
  } cases[] = {
      {"insert on a taken unique key", 1, "", data_error::kDuplicateKey, "Creates Duplicate Key"},
      {"update onto a taken unique key", 0, "", data_error::kDuplicateKey, "Creates Duplicate Key"},
      {"insert a trigger refuses", 9, "", data_error::kDriver, "period closed"},
      {"update a trigger refuses", 0, "LOCKED", data_error::kDriver, "record locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSTITEM.clear();
    // A nonzero invoice is inserted as customer B. Zero fetches invoice 2 and updates it, either
    // to invoice 1 (a taken unique key) or to the refused name.
    if (c.invoice) {
      TSTITEM.Cust = "B";
      TSTITEM.Invoice = c.invoice;
      EXPECT_EQ(ItemAccess.Insert(), c.result);
    } else {
      TSTITEM.Invoice = 2;
      ASSERT_TRUE(ItemAccess.TryFetch("KeyInvoice").found());
      if (*c.name)
        TSTITEM.Name = c.name;
      else
        TSTITEM.Invoice = 1;
      EXPECT_EQ(ItemAccess.Update(), c.result);
    }
    // Insert and Update report through the error class, which names the file TSTITEM. The text
    // carries either the duplicate-key wording or the trigger's message.
    EXPECT_NE(ItemAccess.Error().find(c.says), std::string::npos) << ItemAccess.Error();
    EXPECT_EQ(errors.GetField(), "TSTITEM");
  }
  // None of the four refused writes stored a row.
  EXPECT_EQ(ItemAccess.Records(), 2);
  ItemAccess.SetErrors(nullptr);
  setMessageBoxService(nullptr);
}

TEST_F(FileManagerTest, DriverFailureIsError90WithTheSqliteText) {
  // With the database folder pointed at a directory that does not exist, the insert fails in
  // SQLite. It is answered as kDriver, with SQLite's code in the text. The folder is restored for
  // the later tests.
  Database::setFolder(folder_ + "/no/such/folder");
  EXPECT_EQ(ItemAccess.TryInsert(), data_error::kDriver);
  EXPECT_EQ(ItemAccess.ErrorCode(), data_error::kDriver);
  EXPECT_NE(ItemAccess.Error().find("SQLite code 14"), std::string::npos) << ItemAccess.Error();
  Database::setFolder(folder_);
}

}  // namespace
}  // namespace rt
