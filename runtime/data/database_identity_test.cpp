#include "runtime/data/database_identity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/core/error_manager.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/fields.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/view.h"
#include "testing/data_folder_test.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

FileSchema noteSchema() {
  FileSchema s;
  s.name = "TSTNOTE";
  s.prefix = "TNO";
  s.fields = {{"Code", FieldType::String, 8},
              {"Text", FieldType::String, 40},
              {"Amount", FieldType::Decimal, 11, 2}};
  s.keys = {makeKey("KeyCode", "+Code", true)};
  return s;
}

DataFile TSTNOTE(noteSchema());
FileManager NoteAccess(TSTNOTE);

// Another program's view of the file: a connection of its own, outside the data layer.
void sql(const std::string& path, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK)
      << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DatabaseIdentityTest : public qev_testing::DataFolderTest {
 protected:
  std::string file() const { return Database::path(); }
  // Our file as the data layer makes it, then closed.
  void makeOurs() {
    ASSERT_EQ(NoteAccess.TryOpen(), 0) << NoteAccess.Error();
    NoteAccess.Close();
    Database::closeThreadConnection();
  }
  int pragma(const char* name) {
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("PRAGMA ") + name).c_str(), -1, &st, nullptr);
    const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
  }
};

TEST_F(DatabaseIdentityTest, AnotherProgramsDatabaseIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    std::string setup;
    const char* says;
  } cases[] = {
      {"another schema", "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('x');",
       "not a data file"},
      {"another application",
       "PRAGMA application_id = 7; CREATE TABLE TSTNOTE(qev_pos INTEGER PRIMARY KEY);",
       "another application"},
      {"a later layout of ours",
       "PRAGMA application_id = " + std::to_string(kDatabaseApplicationId) +
           "; PRAGMA user_version = 2;",
       "later version"},
      {"another program's empty database", "PRAGMA user_version = 7;",
       "version 7 of another application"},
      {"unmarked, with tables", "CREATE TABLE TSTNOTE(qev_pos INTEGER PRIMARY KEY);",
       "tables of another application"},
      {"unmarked, with a view", "CREATE VIEW notes AS SELECT 1 AS n;",
       "tables of another application"},
  };
  for (const Case& c : cases) {
    Database::closeThreadConnection();
    fs::remove(file());
    sql(file(), c.setup);
    const std::string before = bytes(file());
    EXPECT_EQ(NoteAccess.TryOpen(), data_error::kDriver) << c.name;
    EXPECT_NE(NoteAccess.Error().find(c.says), std::string::npos)
        << c.name << ": " << NoteAccess.Error();
    Database::closeThreadConnection();
    EXPECT_EQ(bytes(file()), before) << c.name;
    EXPECT_FALSE(fs::exists(file() + "-wal")) << c.name;
  }
}

TEST_F(DatabaseIdentityTest, NewAndEmptyFilesAreMarkedAndAMissingTableIsMade) {
  makeOurs();  // a new file
  EXPECT_EQ(pragma("application_id"), kDatabaseApplicationId);
  EXPECT_EQ(pragma("user_version"), kDatabaseLayoutVersion);

  // A database without marks, version or schema objects is nobody's yet.
  fs::remove(file());
  sql(file(), "PRAGMA page_size = 8192; VACUUM;");
  makeOurs();
  EXPECT_EQ(pragma("application_id"), kDatabaseApplicationId);
}

// A data file that is empty (a copy that failed), is no SQLite file or was cut short is named as
// the data file (by its name), never taken for a new one or blamed on a table, and is left as it
// was.
TEST_F(DatabaseIdentityTest, AnEmptyForeignOrCutDataFileIsNamedAndLeftAsItWas) {
  ASSERT_EQ(NoteAccess.TryOpen(), 0);
  for (int i = 0; i < 400; ++i) {
    TSTNOTE.clear();
    TSTNOTE.set("Code", "C" + std::to_string(10000 + i));
    TSTNOTE.set("Text", std::string(38, 'x'));
    ASSERT_EQ(NoteAccess.TryInsert(), 0);
  }
  NoteAccess.Close();
  Database::closeThreadConnection();
  const std::string whole = bytes(file());
  struct Case {
    const char* name;
    std::string content;
    const char* says;
  } cases[] = {
      {"0 bytes", "",
       "cannot open qevdata.sqlite: it is empty (0 bytes); restore it from a backup, or remove "
       "it and start anew with qev seed; nothing was changed (SQLite code 14)"},
      {"not SQLite", std::string(8192, 'q'), "is damaged or is not a data file"},
      {"cut short", whole.substr(0, 2 * 4096), "is damaged or is not a data file"},
  };
  for (const Case& c : cases) {
    Database::closeThreadConnection();
    fs::remove(file());
    std::ofstream(file(), std::ios::binary) << c.content;
    std::string error;
    if (NoteAccess.TryOpen() != 0) {
      error = NoteAccess.Error();
    } else {
      View view(TSTNOTE);
      int rc = view.Open();
      while (rc == 0) rc = view.Next().code();
      error = ErrorStatusClass::current().FileError();
      NoteAccess.Close();
    }
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    // Named by the file's name: the folder's path would leave no room for the rest in a message.
    EXPECT_NE(error.find(Database::kFileName), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find(Database::folder()), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find("TSTNOTE"), std::string::npos) << c.name << ": " << error;
    Database::closeThreadConnection();
    EXPECT_EQ(bytes(file()), c.content) << c.name;
  }
}

TEST_F(DatabaseIdentityTest, AColumnMissingOrOfAnotherKindIsAFileErrorNeverItsName) {
  struct Case {
    const char* name;
    const char* change;
    const char* says;
  } cases[] = {
      {"dropped", "ALTER TABLE TSTNOTE DROP COLUMN Text", "column Text is missing"},
      {"retyped",
       "ALTER TABLE TSTNOTE DROP COLUMN Amount; ALTER TABLE TSTNOTE ADD COLUMN Amount TEXT",
       "column Amount is TEXT, not INTEGER"},
      // The type is the file's text: nothing in it may break the message or turn it around.
      {"retyped with characters not drawn",
       "CREATE TABLE loose AS SELECT * FROM TSTNOTE; DROP TABLE TSTNOTE; "
       "ALTER TABLE loose RENAME TO TSTNOTE; ALTER TABLE TSTNOTE DROP COLUMN Amount; "
       "ALTER TABLE TSTNOTE ADD COLUMN Amount TEXT\u202E\u2028\u0085x",
       "column Amount is TEXT???X, not INTEGER"},
      {"a view in its place",
       "DROP TABLE TSTNOTE; CREATE VIEW TSTNOTE AS SELECT 1 AS qev_pos, '' AS Code",
       "it is a view, not a table"},
  };
  for (const Case& c : cases) {
    Database::closeThreadConnection();
    fs::remove(file());
    makeOurs();
    sql(file(), c.change);
    EXPECT_EQ(NoteAccess.TryOpen(), data_error::kDriver) << c.name;
    EXPECT_NE(
        NoteAccess.Error().find("TSTNOTE does not match its dictionary: " + std::string(c.says)),
        std::string::npos)
        << NoteAccess.Error();
    // A view over the file cannot be opened, and says why in the thread's error status.
    View view(TSTNOTE);
    EXPECT_EQ(view.Open(), data_error::kDriver) << c.name;
    EXPECT_EQ(ErrorStatusClass::current().ErrorCode(), ErrorStatusClass::FileSystemError);
    EXPECT_NE(ErrorStatusClass::current().FileError().find(c.says), std::string::npos)
        << ErrorStatusClass::current().FileError();
    EXPECT_EQ(ErrorStatusClass::current().FileErrorCode(), "1");
  }
  // A double-quoted name that is no column is an error, not the text of the name.
  Database::closeThreadConnection();
  fs::remove(file());
  makeOurs();
  EXPECT_THROW(Database::exec("SELECT \"NoSuchColumn\" FROM TSTNOTE"), SqlError);
}

TEST_F(DatabaseIdentityTest, AReadThatFailsCarriesSqlitesErrorToTheThreadsStatus) {
  ASSERT_EQ(NoteAccess.TryOpen(), 0);
  for (int i = 0; i < 3000; ++i) {
    TSTNOTE.clear();
    TSTNOTE.set("Code", "C" + std::to_string(10000 + i));
    TSTNOTE.set("Text", std::string(38, 'x'));
    ASSERT_EQ(NoteAccess.TryInsert(), 0);
  }
  NoteAccess.Close();
  Database::closeThreadConnection();
  {
    // The middle half of the file's pages damaged, as a failing disk would.
    const auto size = fs::file_size(file());
    std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(size / 4 / 4096 * 4096));
    const std::string junk(size / 2, '\xFF');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  View view(TSTNOTE);
  ASSERT_EQ(view.Open(), 0);
  int rc = 0;
  while ((rc = view.Next().code()) == 0) {
  }
  EXPECT_EQ(rc, data_error::kDriver);
  EXPECT_EQ(ErrorStatusClass::current().ErrorCode(), ErrorStatusClass::FileSystemError);
  EXPECT_NE(ErrorStatusClass::current().FileError().find("malformed"), std::string::npos)
      << ErrorStatusClass::current().FileError();
  EXPECT_EQ(ErrorStatusClass::current().FileErrorCode(), "11");
}

}  // namespace
}  // namespace rt
