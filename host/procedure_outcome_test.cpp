// `qev run` ends by the procedure's own outcome: 0 "finished." after its work (also when a
// failure was told and then got around), 0 "was closed without running." for a window whose job
// is a run closed before it ran, 1 with what failed when the work failed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/commands.h"
#include "host/session.h"
#include "runtime/core/date_time.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// How the data file is spoiled before a case: not at all, the STATES table damaged by damageTable,
// or another connection holding the write lock.
enum class Damage { None, StatesTable, WriteLockHeld };

// `fails` chooses the check: for a failure only the start of the text is compared, otherwise the
// whole output.
struct Case {
  const char* name;
  const char* library;
  const char* procedure;
  Damage damage;
  std::string script;
  const char* said;  // the command's last line on success, or the start of its failure
  bool fails;
};

class ProcedureOutcome : public ::testing::Test {
 protected:
  // Each case starts from a new folder seeded with five customers by the `seed` command. The
  // thread's connection is closed after seeding, before the case touches the file.
  void SetUp() override {
    // The process id in the folder name keeps test processes running at once from sharing a
    // folder.
    folder_ = fs::temp_directory_path() / ("qev-outcome-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    HostOptions seed;
    seed.command = "seed";
    seed.arguments = {folder_.string()};
    seed.customers = 5;
    std::ostringstream seeded;
    ASSERT_EQ(runCommand(seed, seeded), 0) << seeded.str();
    rt::Database::closeThreadConnection();
  }
  // The connection is closed and Paths reset before the folder is removed, so the next SetUp
  // starts with nothing of this case left.
  void TearDown() override {
    rt::Database::closeThreadConnection();
    rt::Paths::reset();
    fs::remove_all(folder_);
  }
  fs::path data() const { return folder_ / "qevdata.sqlite"; }

  // Runs the case; its output, or "qev: " and the failure.
  std::string run(const Case& c) {
    const fs::path script = folder_ / "outcome.txt";
    std::ofstream(script, std::ios::binary | std::ios::trunc) << c.script;
    HostOptions o;
    o.command = "run";
    o.dataFolder = folder_.string();
    o.today = rt::makeDate(6, 28, 2024);
    o.arguments = {c.library, c.procedure};
    o.script = script.string();
    std::ostringstream out;
    try {
      EXPECT_EQ(runCommand(o, out), 0);
    } catch (const std::exception& e) {
      return std::string("qev: ") + e.what();
    }
    return out.str();
  }

  fs::path folder_;
};

// Another program holds the data file's write lock while the case runs.
class WriteLock {
 public:
  // BEGIN IMMEDIATE takes SQLite's reserved lock, so other connections may read the file but not
  // write it until the destructor's ROLLBACK. Copying is deleted so the handle is closed once.
  explicit WriteLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~WriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(ProcedureOutcome, TheCommandEndsByWhatTheProcedureDid) {
  const std::string statements = "window \"A/R Print Statements\"\n";
  const std::string locations = "window \"Enter/Modify Locations\"\n";
  const std::string location = "window \"Update Location Information\"\n";
  // The purge script sets the date, closes the Bank Reconciliations window that comes up, presses
  // OK on the purge window and answers its warning; each case adds its own ending.
  const std::string purge =
      "window \"Purge Old Reconciliation Data\"\ntype ?MOD:DATETO \"01/31/2020\"\n"
      "window \"Bank Reconciliations\"\nclose\nwindow \"Purge Old Reconciliation Data\"\n"
      "press \"&OK\"\nanswer \"Will Be Purged\" \"OK\"\n";
  const Case cases[] = {
      {"a list worked in and closed", "MOSKARD", "BrowseIN03LocationFile", Damage::None,
       locations + "press \"Cl&ose\"\n", "BrowseIN03LocationFile finished.\n", false},
      {"a statement run to PDF", "ZORPEL", "CriteriaForStatement", Damage::None,
       statements + "press \" P&DF\"\nanswer \"PDF File Created\" \"OK\"\nclose\n",
       "CriteriaForStatement finished.\n", false},
      {"a purge done", "QUINDLE", "CriteriaForBankReconciliatonPurge", Damage::None,
       purge + "answer \"Purge Complete\" \"OK\"\n",
       "CriteriaForBankReconciliatonPurge finished.\n", false},
      {"the statement window closed before it ran", "ZORPEL", "CriteriaForStatement", Damage::None,
       statements + "close\n", "CriteriaForStatement was closed without running.\n", false},
      {"the e-mail window closed before it ran", "ZORPEL", "CriteriaForEmailStatement",
       Damage::None, "window \"A/R Email Statements\"\nclose\n",
       "CriteriaForEmailStatement was closed without running.\n", false},
      {"the purge cancelled", "QUINDLE", "CriteriaForBankReconciliatonPurge", Damage::None,
       "window \"Purge Old Reconciliation Data\"\npress \"&Cancel\"\n",
       "CriteriaForBankReconciliatonPurge was closed without running.\n", false},
      {"the purge could not write", "QUINDLE", "CriteriaForBankReconciliatonPurge",
       Damage::WriteLockHeld,
       purge + "answer \"locked\" \"OK\"\nanswer \"The purge was stopped\" \"OK\"\nclose\n",
       "qev: CriteriaForBankReconciliatonPurge did not finish its work: the purge was stopped",
       true},
      // The state's lookup failed and was told; the user emptied the state and saved the
      // location: the work was done.
      {"a location saved after its state lookup failed", "MOSKARD", "BrowseIN03LocationFile",
       Damage::StatesTable,
       locations + "press \"&Insert\"\n" + location +
           "type ?INLO:LOCATION \"L09\"\ntype ?INLO:STATE \"NV\"\nanswer \"is damaged\" \"OK\"\n"
           "type ?INLO:STATE \"\"\npress \"&OK\"\n" +
           locations + "press \"Cl&ose\"\n",
       "BrowseIN03LocationFile finished.\n", false},
  };
  // TearDown then SetUp give every case its own fresh folder; the fixture's own SetUp and TearDown
  // around the body bracket the first and last case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.damage == Damage::StatesTable) {
      // damageTable returns an empty string when it damaged the table.
      ASSERT_EQ(qev_testing::damageTable(data().string(), "STATES"), "");
    }
    std::string said;
    if (c.damage == Damage::WriteLockHeld) {
      // The lock lives only while the case runs and is released before the checks and the next
      // TearDown.
      WriteLock lock(data());
      said = run(c);
    } else {
      said = run(c);
    }
    // A failure's text goes on past the expected start with its details, so only its start is
    // compared.
    if (c.fails) {
      EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
    } else {
      EXPECT_EQ(said, c.said);
    }
    // "finished." appears in the output exactly when the expected text has it, so a failed or
    // closed run never claims it finished.
    EXPECT_EQ(said.find("finished.") != std::string::npos,
              std::string(c.said).find("finished.") != std::string::npos)
        << said;
  }
}

}  // namespace
}  // namespace host
