/*
 * Tests reading values whose SQLite storage class differs from their field's kind. A keyed fetch,
 * a key scan and a view must each fail with the driver error, a message naming the file, record
 * and field, and a cleared buffer. A second test checks that tables made by the program are
 * STRICT, so another connection cannot store a wrong type there. A third checks that a column
 * another program adds to a STRICT table is still checked. The other program writes through its
 * own SQLite connection to the same database path.
 */
#include "runtime/data/row_io.h"

#include <gtest/gtest.h>

#include "runtime/core/error_manager.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/database_identity.h"
#include "runtime/data/fields.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/view.h"
#include "testing/data_folder_test.h"

namespace rt {
namespace {

// The fields cover text, date, decimal and real, so every branch of the read check is reached.
FileSchema rowSchema() {
  FileSchema s;
  s.name = "TSTROW";
  s.prefix = "TRW";
  s.fields = {{"Code", FieldType::String, 8},
              {"Note", FieldType::String, 20},
              {"TransDate", FieldType::Date},
              {"Amount", FieldType::Decimal, 11, 2},
              {"Rate", FieldType::Real}};
  s.keys = {makeKey("KeyCode", "+Code", true)};
  return s;
}

// Only Code and Amount have field objects, but reads still load and check all five columns.
struct RowFile : DataFile {
  RowFile() : DataFile(rowSchema()) {}
  StringField Code{*this, "Code"};
  DecimalField Amount{*this, "Amount"};
};
RowFile TSTROW;
FileManager RowAccess(TSTROW);

// Another program's statements on the data file, on a connection of its own.
int otherProgram(const std::string& statements, std::string* error = nullptr) {
  // A connection of its own lets these writes bypass the program's statements and read checks.
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(Database::path().c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err);
  // sqlite3_exec leaves err null on success, which becomes an empty message.
  if (error) *error = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  return rc;
}

class RowReadTest : public qev_testing::DataFolderTest {
 protected:
  void TearDown() override {
    RowAccess.Close();
    DataFolderTest::TearDown();
  }
  // A data folder made before tables were STRICT: the columns take any value.
  void makeLooseFolder() {
    // Setting the database's application id and layout version lets TryOpen accept a table that
    // lacks STRICT. The stored 328592 is Amount in hundredths, read back at 812 as 3285.92.
    ASSERT_EQ(otherProgram("PRAGMA application_id = " + std::to_string(kDatabaseApplicationId) +
                           "; PRAGMA user_version = " + std::to_string(kDatabaseLayoutVersion) +
                           "; CREATE TABLE TSTROW (qev_pos INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " Code TEXT NOT NULL DEFAULT '', Note TEXT, TransDate INTEGER,"
                           " Amount INTEGER, Rate REAL);"
                           "INSERT INTO TSTROW VALUES (1, 'GOOD', 'fine', 80000, 328592, 1.5);"),
              SQLITE_OK);
  }
};

TEST_F(RowReadTest, AValueOfAnotherTypeIsAReadErrorNamingFileRecordAndField) {
  struct Case {
    const char* column;
    const char* stored;
    std::string says;
  } cases[] = {
      {"Amount", "'12,345.67'", "Amount holds text \"12,345.67\""},
      {"Amount", "'abc'", "Amount holds text \"abc\""},
      // A stored text is shown as any value from a file is: quoted short, and nothing in it
      // (RLO, line separator, NEL, ESC) may break the message or turn it around.
      {"Amount", "'is ' || char(8238, 8232, 133, 27) || '[31m'",
       "Amount holds text \"is ????[31m\""},
      {"Amount", "printf('%.70c', 'x')",
       "Amount holds text \"" + std::string(60, 'x') + "\u2026\""},
      {"Amount", "3285.92", "Amount holds real 3285.92"},
      {"Amount", "NULL", "Amount holds no value (NULL)"},
      {"TransDate", "'2024-06-28'", "TransDate holds text \"2024-06-28\""},
      {"Note", "x'00ff'", "Note holds a blob of 2 bytes"},
      {"Note", "NULL", "Note holds no value (NULL)"},
      {"Rate", "'fast'", "Rate holds text \"fast\""},
  };
  makeLooseFolder();
  ASSERT_EQ(RowAccess.TryOpen(), 0) << RowAccess.Error();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // Record 17 is rebuilt well formed before each case, so only the one column named in the case
    // holds a wrong type.
    ASSERT_EQ(otherProgram("DELETE FROM TSTROW WHERE qev_pos = 17;"
                           "INSERT INTO TSTROW VALUES (17, 'BAD', 'note', 80000, 100, 1.0);"
                           "UPDATE TSTROW SET " +
                           std::string(c.column) + " = " + c.stored + " WHERE qev_pos = 17;"),
              SQLITE_OK);
    const std::string error = "TSTROW record 17: " + std::string(c.says);

    // A keyed fetch, a key scan and a view all refuse the record, with SQLite's mismatch code.
    TSTROW.clear();
    TSTROW.Code = "BAD";
    EXPECT_EQ(RowAccess.TryFetch("KeyCode").code(), data_error::kDriver);
    EXPECT_NE(RowAccess.Error().find(error), std::string::npos) << RowAccess.Error();
    // The same message is also expected in the thread's error status.
    EXPECT_EQ(ErrorStatusClass::current().FileError(), error);
    EXPECT_EQ(ErrorStatusClass::current().FileErrorCode(), "20");
    // Code is empty because the failed read cleared the whole buffer, including the Code just set.
    EXPECT_EQ(TSTROW.Code.clipped(), "");  // nothing half read is left in the buffer

    RowAccess.SetFirst("KeyCode");
    // The scan reaches record 17 first because "BAD" sorts before "GOOD".
    EXPECT_EQ(RowAccess.TryNext().code(), data_error::kDriver);  // "BAD" sorts first
    EXPECT_NE(RowAccess.Error().find(error), std::string::npos) << RowAccess.Error();

    View view(TSTROW);
    ASSERT_EQ(view.Open(), 0);
    view.SetFirst();
    // The view meets record 1 first, and its values load normally before record 17 fails.
    EXPECT_TRUE(view.Next().found());  // record 1 is whole
    EXPECT_EQ(TSTROW.Amount.get(), Decimal::fromUnits(328592, 2));
    EXPECT_EQ(view.Next().code(), data_error::kDriver);
    EXPECT_NE(view.Error().find(error), std::string::npos) << view.Error();
  }
}

TEST_F(RowReadTest, NewTablesAreStrictSoNoProgramStoresAWrongType) {
  ASSERT_EQ(RowAccess.TryOpen(), 0);
  std::string error;
  EXPECT_EQ(otherProgram("INSERT INTO TSTROW (Code, Amount) VALUES ('X', '12,345.67')", &error),
            SQLITE_CONSTRAINT);
  EXPECT_NE(error.find("cannot store TEXT value in INTEGER column TSTROW.Amount"),
            std::string::npos)
      << error;
  // A real value into the INTEGER Amount column is refused just as text is.
  EXPECT_EQ(otherProgram("INSERT INTO TSTROW (Code, Amount) VALUES ('X', 3285.92)", &error),
            SQLITE_CONSTRAINT);
  // What the program itself writes is read back as written.
  TSTROW.clear();
  TSTROW.Code = "OWN";
  TSTROW.Amount = Decimal::fromUnits(328592, 2);
  ASSERT_EQ(RowAccess.TryInsert(), 0) << RowAccess.Error();
  TSTROW.clear();
  TSTROW.Code = "OWN";
  ASSERT_TRUE(RowAccess.TryFetch("KeyCode").found()) << RowAccess.Error();
  EXPECT_EQ(TSTROW.Amount.get(), Decimal::fromUnits(328592, 2));
}

TEST_F(RowReadTest, AStrictTableGivenANullableColumnByAnotherProgramIsCheckedToo) {
  ASSERT_EQ(RowAccess.TryOpen(), 0);
  RowAccess.Close();
  // The thread's connection is closed so the other program can alter the table, and the reopen
  // then starts on a new connection.
  Database::closeThreadConnection();
  ASSERT_EQ(
      otherProgram("ALTER TABLE TSTROW DROP COLUMN Note; ALTER TABLE TSTROW ADD COLUMN Note TEXT;"
                   "INSERT INTO TSTROW (Code) VALUES ('NEW')"),
      SQLITE_OK);
  ASSERT_EQ(RowAccess.TryOpen(), 0) << RowAccess.Error();
  TSTROW.clear();
  TSTROW.Code = "NEW";
  // The row inserted with only Code leaves the re-added Note NULL, and the read is expected to
  // refuse that NULL even though the table is STRICT.
  EXPECT_EQ(RowAccess.TryFetch("KeyCode").code(), data_error::kDriver);
  EXPECT_NE(RowAccess.Error().find("TSTROW record 1: Note holds no value (NULL)"),
            std::string::npos)
      << RowAccess.Error();
}

}  // namespace
}  // namespace rt
