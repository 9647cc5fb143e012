#include "host/demo_job.h"

#include <filesystem>

#include "globaldata/demo_seed.h"
#include "host/data_summary.h"
#include "host/session.h"
#include "runtime/data/database.h"

namespace host {

int runDemo(const HostOptions& options, std::ostream& out) {
  HostOptions o = options;
  if (o.dataFolder.empty()) o.dataFolder = "demo-data";
  glo::DemoSize size;
  if (o.customers > 0) size.customers = o.customers;
  if (!o.today) o.today = size.today;  // the demo's dates are built around its own "today"
  size.today = *o.today;
  if (!std::filesystem::exists(std::filesystem::path(o.dataFolder) / rt::Database::kFileName)) {
    out << "Creating the demo data folder " << o.dataFolder << "\n";
    glo::seedDemoData(o.dataFolder, size);
  }
  applySession(o);
  printDataSummary(out);
  return 0;
}

}  // namespace host
