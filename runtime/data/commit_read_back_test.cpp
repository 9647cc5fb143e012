// A commit the disk reported as failed is read back from the file: the transaction is there, is
// not, or cannot be told; and every failure is told by its kind.
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/message_box.h"
#include "runtime/data/fields.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/transaction.h"
#include "testing/data_folder_test.h"
#include "testing/failing_disk.h"
#include "testing/killed_at_message.h"
#include "testing/next_program_view.h"

namespace rt {
namespace {

FileSchema rowSchema() {
  FileSchema s;
  s.name = "TSTSAVED";
  s.prefix = "SVD";
  s.fields = {{"Code", FieldType::Long}, {"Name", FieldType::String, 200}};
  s.keys = {makeKey("KeyCode", "+Code", true)};
  return s;
}

struct RowFile : DataFile {
  RowFile() : DataFile(rowSchema()) {}
  LongField Code{*this, "Code"};
};
RowFile TSTSAVED;
FileManager SavedAccess(TSTSAVED);

class CommitReadBackTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ASSERT_EQ(SavedAccess.Open(), 0);
    add(1);
  }
  void TearDown() override {
    SavedAccess.Close();
    DataFolderTest::TearDown();
  }
  static void add(int code) {
    TSTSAVED.clear();
    TSTSAVED.Code = code;
    ASSERT_EQ(SavedAccess.TryInsert(), 0) << SavedAccess.Error();
  }
  static int64_t rows() { return SavedAccess.Records(); }
};

TEST_F(CommitReadBackTest, AFailedCommitIsToldByWhatTheFileHolds) {
  using Saved = CommitFailed::Saved;
  struct Case {
    const char* fault;
    void (*arm)(qev_testing::FailingDisk&);
    Saved saved;
    int64_t rowsAfter;
    const char* found;
  } cases[] = {
      {"the log's sync refused: the commit was written over",
       [](qev_testing::FailingDisk& d) { d.refuseJournalSync(true); }, Saved::No, 1,
       "read back, none of the changes are in the data file"},
      {"the data file's sync refused after the commit reached it",
       [](qev_testing::FailingDisk& d) { d.refuseCheckpointSync(true); }, Saved::Yes, 3,
       "read back, the changes are in the data file all the same"},
      {"the log's sync refused and the file cannot be read back",
       [](qev_testing::FailingDisk& d) {
         d.refuseJournalSync(true);
         d.refuseReads(true, true);
       },
       Saved::Unknown, 1, "whether the changes are in the data file cannot be told"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    qev_testing::FailingDisk disk;
    SavedAccess.Close();
    ASSERT_EQ(SavedAccess.Open(), 0);
    ASSERT_EQ(rows(), 1);
    Transaction tx;
    add(2);
    add(3);
    c.arm(disk);
    try {
      tx.commit();
      ADD_FAILURE() << "the commit was told as done";
    } catch (const CommitFailed& e) {
      EXPECT_EQ(e.saved(), c.saved);
      EXPECT_GT(disk.refusedSyncs(), 0);
      EXPECT_EQ(e.reason(),
                "the disk reported an error writing the data file qevdata.sqlite (disk I/O "
                "error); have the disk checked if it happens again (SQLite code 10)");
      EXPECT_NE(std::string(e.what()).find(std::string(c.found) + " (SQLite code 10)"),
                std::string::npos)
          << e.what();
    }
    EXPECT_FALSE(tx.active());
    EXPECT_FALSE(InTransaction());
    disk.refuseReads(false);
    disk.refuseJournalSync(false);
    disk.refuseCheckpointSync(false);
    EXPECT_EQ(rows(), c.rowsAfter);
    // The data goes on: the next transaction commits, and the rows of a saved one are there once.
    TSTSAVED.Code = 2;
    if (SavedAccess.TryFetch("KeyCode").found()) {
      ASSERT_EQ(SavedAccess.TryDelete(), 0);
      TSTSAVED.Code = 3;
      ASSERT_TRUE(SavedAccess.TryFetch("KeyCode").found());
      ASSERT_EQ(SavedAccess.TryDelete(), 0);
    }
    EXPECT_EQ(rows(), 1);
  }
}

// What a failed commit is told as is what the next program finds, also when this one is killed
// right after it is told: the commit runs in a child process killed then, and the file is opened
// afresh, its log recovered as the next program's opening recovers it.
TEST_F(CommitReadBackTest, AFailedCommitIsToldAsTheNextProgramFindsIt) {
  using Saved = CommitFailed::Saved;
  struct Case {
    const char* fault;
    void (*arm)(qev_testing::FailingDisk&);
    Saved saved;
    int64_t rowsFound;  // by the next program; -1: either
  } cases[] = {
      {"the log's sync refused once",
       [](qev_testing::FailingDisk& d) {
         d.refuseCommitOf("TSTSAVED", qev_testing::FailingDisk::Sync::Journal);
       },
       Saved::No, 1},
      {"every sync of the log refused",
       [](qev_testing::FailingDisk& d) { d.refuseJournalSync(true); }, Saved::No, 1},
      {"the data file's sync refused after the commit reached the log",
       [](qev_testing::FailingDisk& d) { d.refuseCheckpointSync(true); }, Saved::Yes, 3},
      {"the log's sync refused and nothing read after it",
       [](qev_testing::FailingDisk& d) {
         d.refuseJournalSync(true);
         d.refuseReads(true, true);
       },
       Saved::Unknown, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    for (int code : {2, 3}) {
      TSTSAVED.Code = code;
      if (SavedAccess.TryFetch("KeyCode").found()) {
        ASSERT_EQ(SavedAccess.TryDelete(), 0);
      }
    }
    ASSERT_EQ(rows(), 1);
    SavedAccess.Close();
    Database::closeThreadConnection();
    const std::string told = qev_testing::runKilledAtMessage([&] {
      qev_testing::FailingDisk disk;
      SavedAccess.Open();
      c.arm(disk);
      Transaction tx;
      add(2);
      add(3);
      try {
        tx.commit();
      } catch (const CommitFailed& e) {
        rt::message(std::to_string(static_cast<int>(e.saved())));
      }
    });
    EXPECT_EQ(told, std::to_string(static_cast<int>(c.saved)));
    if (c.rowsFound >= 0) {
      EXPECT_EQ(qev_testing::NextProgramView().value("SELECT COUNT(*) FROM TSTSAVED"),
                std::to_string(c.rowsFound));
    }
    ASSERT_EQ(SavedAccess.Open(), 0);
  }
}

// An insert's own transaction that the file holds all the same is an insert done: doing it again
// would add the record twice.
TEST_F(CommitReadBackTest, AnInsertTheFileHoldsIsDone) {
  qev_testing::FailingDisk disk;
  SavedAccess.Close();
  ASSERT_EQ(SavedAccess.Open(), 0);
  disk.refuseCheckpointSync(true);
  TSTSAVED.clear();
  TSTSAVED.Code = 5;
  EXPECT_EQ(SavedAccess.TryInsert(), 0) << SavedAccess.Error();
  disk.refuseCheckpointSync(false);
  disk.refuseJournalSync(true);
  TSTSAVED.Code = 6;
  EXPECT_EQ(SavedAccess.TryInsert(), data_error::kDriver);
  disk.refuseJournalSync(false);
  EXPECT_EQ(rows(), 2);
}

// The first commit of a file, which makes the table of marks, fails: the table goes with it, and
// the next commit makes it again.
TEST_F(CommitReadBackTest, AFailedFirstCommitLeavesTheNextOneToMarkAgain) {
  qev_testing::FailingDisk disk;
  Database::exec("DROP TABLE qev_commits");
  SavedAccess.Close();
  ASSERT_EQ(SavedAccess.Open(), 0);
  disk.refuseJournalSync(true);
  TSTSAVED.clear();
  TSTSAVED.Code = 5;
  EXPECT_EQ(SavedAccess.TryInsert(), data_error::kDriver);
  EXPECT_NE(SavedAccess.Error().find("read back, none of the changes are in the data file"),
            std::string::npos)
      << SavedAccess.Error();
  disk.refuseJournalSync(false);
  TSTSAVED.Code = 6;
  EXPECT_EQ(SavedAccess.TryInsert(), 0) << SavedAccess.Error();
  EXPECT_EQ(rows(), 2);
}

// What the user reads names the kind of failure, from SQLite's result code, with its code.
TEST_F(CommitReadBackTest, FailuresAreToldByTheirKind) {
  {
    qev_testing::FailingDisk disk;
    SavedAccess.Close();
    ASSERT_EQ(SavedAccess.Open(), 0);
    ASSERT_EQ(rows(), 1);
    // An EIO comes back from SQLite as its corruption code: it is told as the disk's error all
    // the same, never as a damaged file to restore from a backup.
    struct Case {
      const char* fault;
      void (*fail)(qev_testing::FailingDisk&, bool);
      const char* text;
    } cases[] = {
        {"a read refused", [](qev_testing::FailingDisk& d, bool on) { d.refuseReads(on); },
         "the disk reported an error reading the data file qevdata.sqlite (disk I/O error); "
         "have the disk checked if it happens again (SQLite code 10)"},
        {"a read failed with EIO",
         [](qev_testing::FailingDisk& d, bool on) { d.failReadsWithEio(on); },
         "the disk reported an error reading the data file qevdata.sqlite (Input/output error); "
         "have the disk checked if it happens again (SQLite code 11)"},
    };
    int code = 300;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.fault);
      // Another job writes, so this connection's next read goes to the disk, which fails it.
      sqlite3* other = nullptr;
      ASSERT_EQ(sqlite3_open(Database::path().c_str(), &other), SQLITE_OK);
      sqlite3_exec(other,
                   ("INSERT INTO TSTSAVED (Code) VALUES (" + std::to_string(++code) + ")").c_str(),
                   nullptr, nullptr, nullptr);
      sqlite3_close(other);
      c.fail(disk, true);
      TSTSAVED.Code = code;
      const ReadResult read = SavedAccess.TryFetch("KeyCode");
      c.fail(disk, false);
      EXPECT_TRUE(read.failed());
      EXPECT_EQ(read.text(), c.text);
      // The disk reads again: the row is there.
      TSTSAVED.Code = code;
      EXPECT_TRUE(SavedAccess.TryFetch("KeyCode").found());
    }
  }
  // A disk with no room left: the file may grow no further.
  int64_t pages = 0;
  {
    Statement count(Database::connection(), "PRAGMA page_count");
    ASSERT_TRUE(count.step());
    pages = count.columnInt(0);
  }
  Database::exec("PRAGMA max_page_count = " + std::to_string(pages));
  DataResult full = 0;
  for (int code = 10; code < 200 && full == 0; ++code) {
    TSTSAVED.clear();
    TSTSAVED.Code = code;
    TSTSAVED.set("Name", std::string(190, 'x'));
    full = SavedAccess.TryInsert();
  }
  EXPECT_EQ(full, data_error::kDriver);
  EXPECT_EQ(SavedAccess.Error(),
            "the disk holding the data file qevdata.sqlite is full (database or disk is full); "
            "make room on it and try again (SQLite code 13)");
}

}  // namespace
}  // namespace rt
