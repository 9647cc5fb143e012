// The check history lookup's list over 100,000 payroll checks: the first page, then page after
// page forward in check-number order, and a jump to a typed check number; each page is read
// through the check-number key (no sort of the whole file). Run by hand on a Release build:
//   build-release/bin/check_history_page_bench [checks]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "globaldata/demo/demo_seed.h"
#include "globaldata/pa_records.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/ui/browse_view_source.h"
#include "testing/temp_folder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int checks = argc > 1 ? std::atoi(argv[1]) : 100000;
  const qev_testing::TempFolder work("check_page_bench");
  const fs::path& root = work.path();
  glo::DemoSize size;
  size.customers = 10;
  size.apChecks = 10;
  size.employees = 2000;
  size.payrollPeriods = (checks + size.employees - 1) / size.employees;
  glo::seedDemoData(root / "data", size);
  rt::Database::setFolder((root / "data").string());
  rt::Paths::setDataFolder(root / "data");

  glo::PA05CHECKHIST.Access.Open();
  rt::ui::ViewBrowseSource source(glo::PA05CHECKHIST.Access);
  source.setFields({"PACH:CheckNo", "PACH:EmpID", "PACH:PayrollID", "PACH:CheckIssueDate",
                    "PACH:PeriodEndDate", "PACH:CHECKHISTAID", "PACH:EMPAID",
                    "PACH:CHECKHISTHDRAID", "PACH:CashAccount"});
  source.setOrder("PACH:AKCHECKNO");
  constexpr int kRows = 24;  // the list shows 24 rows

  auto start = std::chrono::steady_clock::now();
  std::vector<rt::ui::BrowseRow> page = source.read(rt::ui::BrowseStart::edge(), true, kRows);
  const double first =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  int pages = 0;
  start = std::chrono::steady_clock::now();
  while (!page.empty() && pages < 1000) {
    page = source.read(rt::ui::BrowseStart::afterRow(page.back().position), true, kRows);
    ++pages;
  }
  const double paging =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  start = std::chrono::steady_clock::now();
  const auto located =
      source.read(rt::ui::BrowseStart::atValue(rt::Value(50'000 + checks / 2)), true, kRows);
  const double jump =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  std::printf("checks %lld\n", static_cast<long long>(glo::PA05CHECKHIST.Access.Records()));
  std::printf("first page: %.2f ms\n", first);
  std::printf("%d pages forward: %.2f ms a page\n", pages, paging / pages);
  std::printf("locator jump to check %d: %.2f ms (%zu rows)\n", 50'000 + checks / 2, jump,
              located.size());
  glo::PA05CHECKHIST.Access.Close();
  rt::Database::closeThreadConnection();
  return 0;
}
