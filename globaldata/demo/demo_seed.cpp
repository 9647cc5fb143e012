/*
 * Seeds a new data folder with the demo company. Every SeedRun helper draws from next(), so the
 * seed alone fixes each value, and every area routine must draw in the same order. seedDemoData
 * refuses a folder that already has a data file and points the data layer at the folder through
 * FolderScope. It then runs the area routines in a fixed order inside one transaction and closes
 * each file that received records.
 */
#include "globaldata/demo/demo_seed.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "globaldata/demo/demo_seed_parts.h"
#include "globaldata/library_calls.h"
#include "runtime/core/checked_path.h"
#include "runtime/data/database.h"
#include "runtime/data/transaction.h"

namespace glo {
namespace demo {

uint64_t SeedRun::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int SeedRun::between(int low, int high) {
  // The range high - low + 1 counts both ends: between(1, 100) takes next() modulo 100 onto
  // 1..100.
  return low + static_cast<int>(next() % static_cast<uint64_t>(high - low + 1));
}

bool SeedRun::chance(int percent) {
  // Each call uses one draw. chance(3) is true for draws 1 to 3, so for 3 of the 100 values.
  return between(1, 100) <= percent;
}

rt::Decimal SeedRun::cents(int64_t low, int64_t high) {
  // This uses the same inclusive modulo as between. cents(2'500, 1'250'000) gives 25.00 to
  // 12,500.00.
  return money(low + static_cast<int64_t>(next() % static_cast<uint64_t>(high - low + 1)));
}

void SeedRun::start(FileObject& file) {
  // The file opens only when it is not already open. The buffer is cleared on every call, so no
  // field of the previous record carries into the next one.
  if (!file.Access.IsOpen() && file.Access.Open() != 0)
    throw std::runtime_error("cannot open " + file.name() + ": " + file.Access.Error());
  file.clear();
}

void SeedRun::insert(FileObject& file) {
  if (file.Access.Insert() != 0)
    throw std::runtime_error("cannot add a record to " + file.name() + ": " + file.Access.Error());
  // A file is counted only after a successful insert, so files that were started but never written
  // are missing from the counts.
  ++counts_[file.name()];
}

std::string numbered(std::string_view stem, int64_t number, int width) {
  std::string digits = std::to_string(number);
  // Only short numbers are padded, and long ones are never cut. numbered("V", 21, 5) gives
  // "V00021", and numbered("", 123456, 5) gives "123456".
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return std::string(stem) + digits;
}

rt::Decimal money(int64_t cents) {
  return rt::Decimal::fromUnits(cents, 2);
}

// Void is drawn first (3 in 100). A check dated on or before lastRecon is then cleared 95 times in
// 100. Any other check is split evenly between "O" and blank, so a call uses two or three draws.
const char* checkStatus(SeedRun& run, rt::Date date, rt::Date lastRecon) {
  if (run.chance(3)) return "V";
  if (date <= lastRecon && run.chance(95)) return "C";
  return run.chance(50) ? "O" : "";
}

}  // namespace demo

namespace {

// Points the data layer at the demo folder for the run and back at the previous folder after.
class FolderScope {
 public:
  // The current folder is captured before it is replaced.
  explicit FolderScope(const std::filesystem::path& folder) : previous_(rt::Database::folder()) {
    rt::Database::setFolder(folder.string());
  }
  ~FolderScope() {
    // The thread's connection to the demo folder is closed before the previous folder is restored.
    rt::Database::closeThreadConnection();
    rt::Database::setFolder(previous_);
  }
  FolderScope(const FolderScope&) = delete;
  FolderScope& operator=(const FolderScope&) = delete;

 private:
  std::string previous_;
};

}  // namespace

DemoCounts seedDemoData(const std::filesystem::path& folder, const DemoSize& size) {
  rt::createFolders(folder);
  // This check runs after the folder is created, so a missing folder passes it and an existing
  // data file throws before anything is written.
  if (std::filesystem::exists(folder / rt::Database::kFileName))
    throw std::runtime_error("the folder " + folder.string() + " already holds data");
  GLOBAL_INIT(nullptr, nullptr);
  // The report folders the procedures write their PDF copies and criteria files to.
  for (const char* sub : {"AR", "CR", "PAY", "RPTINI"}) rt::createFolders(folder / "REPORTS" / sub);

  DemoCounts counts;
  // Counts and the scope are declared before the run, which holds references to both. The scope's
  // destructor runs after the close loop below.
  FolderScope scope(folder);
  demo::SeedRun run(size, counts);
  {
    // An exception from any routine skips the commit.
    rt::Transaction transaction(30);
    demo::LedgerWriter ledger(run);
    demo::seedTables(run);
    demo::seedLedger(run, ledger);
    // This order is required. Email history reads the customers written by seedReceivables. Bank
    // history reads the GL01 lines and the payables checks written before it. writeBalances comes
    // last so that each GL13 total includes the ledger, payables and payroll lines.
    demo::seedReceivables(run);
    demo::seedStatementEmailHistory(run);
    demo::seedPayables(run, ledger);
    demo::seedPayroll(run, ledger);
    demo::seedBankHistory(run);
    ledger.writeBalances();
    transaction.commit();
  }
  // Only files with at least one insert appear in counts. Each one is closed repeatedly until it
  // reports closed.
  for (const auto& [name, count] : counts) {
    if (FileObject* file = fileObject(name)) {
      while (file->Access.IsOpen()) file->Access.Close();
    }
  }
  return counts;
}

}  // namespace glo
