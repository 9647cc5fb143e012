#pragma once
// Shared state of one demo seeding run: the random source, the fixed today, the record counts
// and the insert helper. Used by the seeding routines of each area only.
// Thread-safety: one run on one thread.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "globaldata/demo/demo_seed.h"
#include "globaldata/file_object.h"
#include "runtime/core/decimal.h"

namespace glo::demo {

class SeedRun {
 public:
  SeedRun(const DemoSize& size, DemoCounts& counts)
      : size_(size), counts_(counts), state_(size.seed) {}

  const DemoSize& size() const { return size_; }
  rt::Date today() const { return size_.today; }

  // Deterministic pseudo-random numbers (splitmix64), the same on every platform.
  uint64_t next();
  int between(int low, int high);  // inclusive
  bool chance(int percent);
  rt::Decimal cents(int64_t low, int64_t high);  // an amount between low and high cents
  template <typename T, size_t N>
  const T& pick(const T (&items)[N]) {
    return items[between(0, static_cast<int>(N) - 1)];
  }

  // Opens the file (creating its table) and clears its buffer for a new record.
  void start(FileObject& file);
  // Inserts the buffer's record; throws std::runtime_error naming the file on failure.
  void insert(FileObject& file);

 private:
  const DemoSize& size_;
  DemoCounts& counts_;
  uint64_t state_;
};

// Writes general-ledger detail lines (GL01) and, at the end, each account's monthly balance
// (GL13) as the sum of its lines.
class LedgerWriter {
 public:
  explicit LedgerWriter(SeedRun& run) : run_(run) {}
  void line(const char* account, const char* source, rt::Date date, const rt::Decimal& amount,
            const std::string& description, uint32_t checkNo, bool reconciled);
  void writeBalances();

 private:
  SeedRun& run_;
  uint32_t sysId_ = 0;
  int entryNo_ = 0;
  std::map<std::pair<std::string, int>, rt::Decimal> balances_;
};

// The stem followed by the number zero-filled to `width` digits.
std::string numbered(std::string_view stem, int64_t number, int width);
rt::Decimal money(int64_t cents);

// One seeding routine per area, each in its own demo_seed_<area>.cpp and called in turn by
// seedDemoData (demo_seed.cpp); a new area adds its routine the same way.
void seedTables(SeedRun& run);  // states, classes, locations, users, companies, periods
// Chart of accounts, banks and the cash accounts' deposits, transfers, fees and interest.
void seedLedger(SeedRun& run, LedgerWriter& ledger);
void seedReceivables(SeedRun& run);            // company, customer types, customers, open items
void seedStatementEmailHistory(SeedRun& run);  // last month's mailed statements (after receivables)
// Company, vendors and checks; each check is also posted to the ledger (source "CD").
void seedPayables(SeedRun& run, LedgerWriter& ledger);
// Company, lists, employees, checks with their detail; each posted to the ledger ("PY").
void seedPayroll(SeedRun& run, LedgerWriter& ledger);
// The reconciliation history of the cleared checks and deposits and the last reconciliation's
// items in transit (after the ledger, payables and payroll).
void seedBankHistory(SeedRun& run);

// A check's reconciliation status, drawn so most checks dated up to the last reconciliation are
// cleared: blank or "O" outstanding, "C" cleared, "V" void.
const char* checkStatus(SeedRun& run, rt::Date date, rt::Date lastRecon);

// The general-ledger cash accounts of the three demo bank accounts.
inline constexpr const char* kOperatingCash = "1010-00";
inline constexpr const char* kPayrollCash = "1020-00";
inline constexpr const char* kSavingsCash = "1030-00";

}  // namespace glo::demo
