// Form D statements of 10,000 demo customers written to one PDF file: records per second and peak
// resident memory. Run by hand on a Release build:
//   build-release/bin/statement_formd_bench [customers]
// The statement module is set up before PrintStatementD runs in PDF mode.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "globaldata/demo/demo_seed.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/report/cairo_fonts.h"
#include "testing/recording_message_boxes.h"
#include "testing/temp_folder.h"
#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/statements/forms/statement_reports.h"

namespace {

// getrusage reports ru_maxrss in kilobytes on Linux, which is what the MiB figure below assumes.
// Its return value is not checked, so a failed call leaves the zeroed struct and the result is 0.
long peakRssKiB() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  // std::atoi gives 0 for an argument that is not a number, so only a missing argument falls back
  // to 10,000 customers.
  const int customers = argc > 1 ? std::atoi(argv[1]) : 10000;
  const qev_testing::TempFolder work("formd_bench");
  const std::filesystem::path& root = work.path();

  glo::DemoSize size;
  size.customers = customers;
  // Seeding is timed on its own so that building the demo data does not count against the
  // statement rate.
  const auto seedStart = std::chrono::steady_clock::now();
  const glo::DemoCounts counts = glo::seedDemoData(root / "data", size);
  const double seedSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - seedStart).count();

  // The database, data, settings and current folders all point into the temporary folder before
  // the statement module runs, so the run reads only the freshly seeded data.
  rt::Database::setFolder((root / "data").string());
  rt::Paths::setDataFolder(root / "data");
  rt::Paths::setSettingsFolder(root);
  rt::Paths::setCurrentFolder(root);
  // The text measurer and message box service are process-wide and are installed before
  // PrintStatementD. The recording boxes collect every message, which is printed afterwards, so no
  // dialog waits for an answer.
  rt::setTextMeasurer(std::make_shared<rt::report::CairoTextMeasurer>());
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);

  zorpel::StatementModule m;
  m.ReportOrderCode = 'C';
  m.DetailOrderCode = 'I';
  m.StatementDate = size.today;
  m.LastStatementDate = size.today - 30;
  m.ApqType = "All";
  // PreviewFlag 0 together with PDFFlag 'Y' asks for PDF output rather than a preview.
  m.PreviewFlag = 0;
  m.PDFFlag = 'Y';
  // The local settings are copied whole into the shared statement module through update().
  // PrintStatementD reads them from there, which is why this comes before the timed call.
  zorpel::statementModule().update([&](zorpel::StatementModule& v) { v = m; });

  const auto start = std::chrono::steady_clock::now();
  zorpel::PrintStatementD();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The run's message boxes tell why a run wrote no PDF.
  for (const auto& r : boxes->requests())
    std::printf("message \"%s\": %s\n", r.title.c_str(), r.text.c_str());
  std::uintmax_t pdfBytes = 0;
  std::string pdfName;
  // Every regular file under REPORTS ending in ".PDF" is visited, and the last one found wins. The
  // extension is compared case-sensitively, so a ".pdf" file is not counted.
  for (const auto& e : std::filesystem::recursive_directory_iterator(root / "data" / "REPORTS")) {
    if (e.is_regular_file() && e.path().extension() == ".PDF") {
      pdfBytes = e.file_size();
      pdfName = e.path().filename().string();
    }
  }
  // The counts come from seeding, not from what was printed. A file missing from the map counts as
  // 0.
  const long customersWritten =
      counts.count("AR02CUSTOMER") ? static_cast<long>(counts.at("AR02CUSTOMER")) : 0;
  const long items =
      counts.count("AR07OPENITEM") ? static_cast<long>(counts.at("AR07OPENITEM")) : 0;
  std::printf("customers %ld, open items %ld (seeded in %.1f s)\n", customersWritten, items,
              seedSeconds);
  // The records rate divides customers plus open items by the print time alone. For example,
  // 10,000 customers and 40,000 items in 5 s give 10,000 records/s.
  std::printf("form D to PDF: %.2f s, %.0f customers/s, %.0f records/s (customers + items)\n",
              seconds, customersWritten / seconds, (customersWritten + items) / seconds);
  std::printf("PDF %s: %.1f MiB\n", pdfName.c_str(), pdfBytes / 1048576.0);
  std::printf("peak RSS %.1f MiB\n", peakRssKiB() / 1024.0);
  // The exit code is 1 when no PDF was found or the one found is empty.
  return pdfBytes > 0 ? 0 : 1;
}
