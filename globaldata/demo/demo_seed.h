#pragma once
// Demo data generator: fills a new data folder with one realistic company — receivables with
// statement settings, customers and their open items, payables and payroll checks on bank
// accounts ready to reconcile, general-ledger accounts and detail, inventory tables, states,
// users. Deterministic: the same size, seed and "today" give the same data, record for record.
// Thread-safety: one seeding at a time per process (it points the data layer at the folder for
// its duration and back afterwards).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "globaldata/demo/demo_export.h"
#include "runtime/core/date_time.h"

namespace glo {

struct DemoSize {
  int customers = 300;
  int vendors = 60;
  int employees = 40;
  int apChecks = 400;       // payables checks over the history window
  int payrollPeriods = 12;  // pay periods, one check per employee each
  uint64_t seed = 20240607;
  rt::Date today = rt::makeDate(6, 28, 2024);  // the fixed "today" the dates are built around
};

// Records written per file name.
using DemoCounts = std::map<std::string, int64_t>;

// Creates `folder` (when missing) and writes the demo company into its data file. Refuses
// (std::runtime_error) a folder that already holds a data file, so existing data is never
// mixed or overwritten; a failed write throws std::runtime_error naming the file.
GLO_DEMO_API DemoCounts seedDemoData(const std::filesystem::path& folder,
                                     const DemoSize& size = {});

}  // namespace glo
