// The demo statement run tried as a hostile user and a failing machine would: damaged text in the
// data and in what is typed, columns dropped by another program, a corrupted customer table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "host/commands.h"
#include "runtime/core/date_time.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"

namespace host {
namespace {

namespace fs = std::filesystem;

std::string output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

class StatementFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("qev-faults-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    HostOptions seed;
    seed.command = "seed";
    seed.arguments = {folder_.string()};
    seed.customers = customers_;
    std::ostringstream out;
    ASSERT_EQ(runCommand(seed, out), 0) << out.str();
    seededDate_ = lastStatementDate();
  }
  void TearDown() override {
    rt::Database::closeThreadConnection();
    rt::Paths::reset();
    fs::remove_all(folder_);
  }
  // Another program's change to the data file (its own connection).
  void sql(const std::string& statements) {
    rt::Database::closeThreadConnection();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "qevdata.sqlite").c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK)
        << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
  }
  long lastStatementDate() {
    rt::Database::closeThreadConnection();
    sqlite3* db = nullptr;
    sqlite3_open((folder_ / "qevdata.sqlite").c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT LastStatementDate FROM AR01COMPANY", -1, &st, nullptr);
    const long date =
        st && sqlite3_step(st) == SQLITE_ROW ? static_cast<long>(sqlite3_column_int64(st, 0)) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return date;
  }
  // The demo statement run to PDF, with `between` played before the PDF button and `after` as
  // the script's end; "" when the script played to its end, else the failure.
  std::string run(const std::string& between, const std::string& after,
                  const std::string& before = "") {
    sql("UPDATE AR01COMPANY SET LastStatementDate = " + std::to_string(seededDate_));
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename() == "REPORTS") fs::remove_all(e.path() / "AR");
    const fs::path script = folder_ / "run.script";
    std::ofstream(script, std::ios::binary) << before << "window \"A/R Print Statements\"\n"
                                            << between << "press \" P&DF\"\n"
                                            << after << "close\n";
    HostOptions o;
    o.command = "run";
    o.dataFolder = folder_.string();
    o.today = rt::makeDate(6, 28, 2024);
    o.arguments = {"ZORPEL", "CriteriaForStatement"};
    o.script = script.string();
    std::ostringstream out;
    try {
      runCommand(o, out);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  fs::path pdf() {
    fs::path found;
    if (fs::exists(folder_ / "REPORTS" / "AR"))
      for (const auto& e : fs::directory_iterator(folder_ / "REPORTS" / "AR"))
        if (e.path().extension() == ".PDF") found = e.path();
    return found;
  }
  int pages(const fs::path& file) {
    const std::string info = output("pdfinfo '" + file.string() + "' 2>&1");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }
  fs::path folder_;
  long seededDate_ = 0;
  int customers_ = 30;
};

TEST_F(StatementFaultsTest, BytesThatAreNotUtf8InTheDataOrTypedPrintEveryStatement) {
  const std::string done = "answer \"PDF File Created\" \"OK\"\n";
  ASSERT_EQ(run("", done), "");
  const int all = pages(pdf());
  ASSERT_GT(all, 2);
  const long date = lastStatementDate();
  EXPECT_GT(date, seededDate_);

  struct Case {
    const char* name;
    std::string change, typed, shows;
  } cases[] = {
      {"customer name", "UPDATE AR02CUSTOMER SET CustName = CAST(X'41E9' AS TEXT)", "",
       "A\xC3\xA9"},
      {"address", "UPDATE AR02CUSTOMER SET BillAddress1 = CAST(X'52756520E9' AS TEXT)", "",
       "Rue \xC3\xA9"},
      {"typed message", "", "type ?MOD:Message \"Caf\xE9 closed\"\n", "Caf\xC3\xA9 closed"},
  };
  for (const Case& c : cases) {
    if (!c.change.empty()) sql(c.change);
    EXPECT_EQ(run(c.typed, done), "") << c.name;
    EXPECT_EQ(pages(pdf()), all) << c.name;
    EXPECT_NE(output("pdftotext '" + pdf().string() + "' - 2>&1").find(c.shows), std::string::npos)
        << c.name;
    EXPECT_EQ(lastStatementDate(), date) << c.name;
  }
}

// A column dropped by another program is a file error that names it and its file, shown as the
// files are opened; the run never prints a column's name for its value and never moves the date.
TEST_F(StatementFaultsTest, FilesThatCannotBeReadSayWhyAndKeepTheLastStatementDate) {
  struct Case {
    const char* name;
    std::string change, says, file;  // the message, and its line naming the file
    bool noPdf;
  } cases[] = {
      {"company name", "ALTER TABLE AR01COMPANY DROP COLUMN CompanyName",
       "AR01COMPANY does not match its dictionary: column CompanyName is missing",
       "File: AR01COMPANY", true},
      // The statements are printed without their items (the open-item view is reported as not
      // opened) but the run counts as failed.
      {"open item amount", "ALTER TABLE AR07OPENITEM DROP COLUMN Amount",
       "AR07OPENITEM does not match its dictionary: column Amount is missing", "File: AR07OPENITEM",
       false},
      {"customer name",
       "DROP INDEX AR02CUSTOMER__AKCustName; ALTER TABLE AR02CUSTOMER DROP COLUMN CustName",
       "AR02CUSTOMER does not match its dictionary: column CustName is missing",
       "File: AR02CUSTOMER", true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    sql(c.change);
    // The message names the file the column is missing from, in its text and as its file. The
    // first step answered the file error; what the window does after it does not matter here.
    for (const std::string& part : {c.says, c.file}) {
      const std::string failure =
          run("", "answer \"PDF File Created\" \"OK\"\n", "answer \"" + part + "\" \"OK\"\n");
      EXPECT_EQ(failure.find("run.script:1:"), std::string::npos) << c.name << ": " << failure;
      EXPECT_EQ(lastStatementDate(), seededDate_) << c.name;
      if (c.noPdf) {
        EXPECT_TRUE(pdf().empty()) << c.name;
      }
    }
  }
}

// An open item's amount too large to add up (written by another program) stops the run with a
// message naming the customer record: no PDF, the last statement date stays, and the window goes
// on (closed by the script's last step) instead of the program ending.
TEST_F(StatementFaultsTest, AnAmountTooLargeToAddUpStopsTheRunAndMovesNoDate) {
  sql("UPDATE AR07OPENITEM SET Amount = 9223372036854775807 WHERE qev_pos = (SELECT MIN(qev_pos) "
      "FROM AR07OPENITEM)");
  // Nothing was made: the command ends as not done, saying why.
  EXPECT_EQ(
      run("", "answer \"The report was stopped at\" \"OK\"\n"),
      "CriteriaForStatement did not finish its work: the report was stopped at AR02Customer "
      "customer \"C000001\": its amounts cannot be worked out (decimal overflow in addition)");
  EXPECT_TRUE(pdf().empty());
  EXPECT_EQ(lastStatementDate(), seededDate_);
}

// A data file made before tables refused values of another type: an amount another program
// stored as text, or as a real, is a read error naming the file, the record and the field,
// shown as warning 35; the last statement date stays.
TEST_F(StatementFaultsTest, AnAmountOfAnotherTypeIsAReadErrorAndKeepsTheLastStatementDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"'12,345.67'", "Amount holds text \"12,345.67\""}, {"3285.92", "Amount holds real 3285.92"}};
  // A script's text holds a double quote as \".
  auto scriptText = [](std::string text) {
    for (size_t at = 0; (at = text.find('"', at)) != std::string::npos; at += 2)
      text.insert(at, 1, '\\');
    return text;
  };
  for (const auto& [stored, says] : cases) {
    TearDown();
    SetUp();
    sql("CREATE TABLE loose AS SELECT * FROM AR07OPENITEM; DROP TABLE AR07OPENITEM;"
        "ALTER TABLE loose RENAME TO AR07OPENITEM;"
        "UPDATE AR07OPENITEM SET Amount = " +
        std::string(stored) +
        " WHERE qev_pos = (SELECT qev_pos FROM AR07OPENITEM ORDER BY TransDate, qev_pos LIMIT 1)");
    const std::string failure =
        run("", "answer \"" + scriptText(says) +
                    " (20)) attempting to access a record from the AR07OpenItem file\" \"OK\"\n");
    // The run did not do its work: the command ends as failed, naming the table.
    EXPECT_EQ(failure,
              "CriteriaForStatement did not finish its work: AR07OPENITEM could not be "
              "read: AR07OPENITEM record 1: " +
                  std::string(says) + " (SQLite code 20)")
        << stored;
    EXPECT_EQ(lastStatementDate(), seededDate_) << stored;
  }
}

// A data file damaged in the middle of the customer table (a disk that failed, a copy cut off):
// the run stops at the customer it cannot read with the whole message, SQLite's code included,
// and without the data folder's path or any word of the program's inside; nothing is printed.
TEST_F(StatementFaultsTest, ADamagedDataFileIsToldWholeWithItsCode) {
  customers_ = 400;
  TearDown();
  SetUp();
  ASSERT_EQ(qev_testing::damageTable((folder_ / "qevdata.sqlite").string(), "AR02CUSTOMER"), "");

  const std::string told =
      "Error: (the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed); restore it from a backup (11)) attempting to access a record from the "
      "AR02Customer file.  Returning to previous window.";
  EXPECT_EQ(run("", "answer \"" + told + "\" \"OK\"\n"),
            "CriteriaForStatement did not finish its work: AR02CUSTOMER could not be read: the "
            "data file qevdata.sqlite is damaged or is not a data file (database disk image is "
            "malformed); restore it from a backup (SQLite code 11)");
  EXPECT_TRUE(pdf().empty());
  EXPECT_EQ(lastStatementDate(), seededDate_);
}

}  // namespace
}  // namespace host
