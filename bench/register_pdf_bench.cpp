// The detail check register over a demo payroll of 50,000 checks written to one PDF file and its
// CSV file: time, peak resident memory, and the time plain cairo takes to draw the same pages
// (every caption, value, box and rule of each check's block, two blocks a page) as the floor.
// Run by hand on a Release build:
//   build-release/bin/register_pdf_bench [checks]
#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "globaldata/demo_seed.h"
#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/report/cairo_fonts.h"
#include "travune/detail_register.h"

namespace fs = std::filesystem;

namespace {

long peakRssKiB() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        cur += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ',' && !quoted) {
      out.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// The floor: the checks' blocks drawn straight into one PDF, from the values the CSV file holds.
void drawFloor(const fs::path& csv, const fs::path& out) {
  cairo_surface_t* pdf = cairo_pdf_surface_create(out.c_str(), 612, 792);
  cairo_t* cr = cairo_create(pdf);
  rt::report::FontCache fonts;
  const rt::FontSpec small{"Arial", 8};
  auto show = [&](double x, double y, const std::string& s) {
    if (s.empty()) return;
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
  };
  const char* const captions[] = {"Check #:",    "Employee ID:", "Name:",      "Payroll:",   "Department:",
                                  "Pay Period:", "Issue Date:",  "Gross Pay:", "Deductions:", "Social Sec:",
                                  "Medicare:",   "Federal Tax:", "State Tax:", "Local Tax:", "Net Pay:"};
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);  // the header line
  int onPage = 0;
  while (std::getline(in, line)) {
    if (onPage == 0) {
      cairo_save(cr);
      cairo_scale(cr, 0.072, 0.072);
      fonts.select(cr, small);
      show(333, 542, "Date:");
      show(1177, 542, "Harbor Point Supply Co.");
      show(1166, 729, "Detail Check Register");
      show(7479, 542, "Page:");
    }
    const double top = 1281 + onPage * 4500;
    const std::vector<std::string> f = fields(line);
    cairo_set_line_width(cr, 10);
    cairo_move_to(cr, 302, top + 42);
    cairo_line_to(cr, 8187, top + 42);
    cairo_stroke(cr);
    for (const double x : {2968.0, 5187.0, 7073.0}) {
      cairo_rectangle(cr, x, top + 260, 1800, x == 7073.0 ? 2146 : 4063);
      cairo_stroke(cr);
    }
    for (size_t i = 0; i < sizeof captions / sizeof *captions; ++i) show(354, top + 400 + 240 * i, captions[i]);
    for (size_t i = 0; i < 20 && i < f.size(); ++i) show(1200, top + 400 + 180 * i, f[i]);
    for (int r = 0; r < 24; ++r) {
      for (int c = 0; c < 3; ++c) show(3020 + 750 * c, top + 700 + 146 * r, f[20 + 3 * r + c]);
      for (int c = 0; c < 2; ++c) show(5260 + 900 * c, top + 700 + 146 * r, f[92 + 2 * r + c]);
    }
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 2; ++c) show(7135 + 400 * c, top + 700 + 146 * r, f[140 + 2 * r + c]);
    if (++onPage == 2) {
      cairo_restore(cr);
      cairo_show_page(cr);
      onPage = 0;
    }
  }
  if (onPage != 0) {
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
}

}  // namespace

int main(int argc, char** argv) {
  const int checks = argc > 1 ? std::atoi(argv[1]) : 50000;
  const auto root = fs::temp_directory_path() / ("register_bench_" + std::to_string(::getpid()));
  fs::remove_all(root);

  glo::DemoSize size;
  size.customers = 10;
  size.apChecks = 10;
  size.employees = 2000;
  size.payrollPeriods = (checks + size.employees - 1) / size.employees;
  const auto seedStart = std::chrono::steady_clock::now();
  const glo::DemoCounts counts = glo::seedDemoData(root / "data", size);
  const double seedSeconds = since(seedStart);

  rt::Database::setFolder((root / "data").string());
  rt::Paths::setDataFolder(root / "data");
  rt::Paths::setSettingsFolder(root);
  rt::Paths::setCurrentFolder(root);
  rt::setTextMeasurer(std::make_shared<rt::report::CairoTextMeasurer>());
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);

  travune::RegisterChoices m;
  m.ChkOut = m.ChkClear = m.ChkVoid = m.ChkComp = m.ChkMan = m.ChkDirDep = 'Y';
  m.PdfFlag = 'Y';
  m.CsvFile = 1;
  m.CsvPath = (root / "register.csv").string();
  travune::registerModule().assign(m);

  const auto start = std::chrono::steady_clock::now();
  travune::PrintCheckRegisterDetailReport();
  const double seconds = since(start);
  const long reportPeak = peakRssKiB();

  for (const auto& r : boxes->requests())
    if (r.title != "PDF Done") std::printf("message \"%s\": %s\n", r.title.c_str(), r.text.c_str());
  fs::path pdfPath;
  for (const auto& e : fs::recursive_directory_iterator(root / "data" / "REPORTS"))
    if (e.is_regular_file() && e.path().extension() == ".PDF") pdfPath = e.path();

  const auto floorStart = std::chrono::steady_clock::now();
  drawFloor(root / "register.csv", root / "floor.pdf");
  const double floorSeconds = since(floorStart);

  const long written = counts.count("PA05CHECKHIST") ? static_cast<long>(counts.at("PA05CHECKHIST")) : 0;
  std::printf("checks %ld (seeded in %.1f s)\n", written, seedSeconds);
  std::printf("detail register to PDF and CSV: %.2f s, %.0f checks/s\n", seconds, written / seconds);
  std::printf("PDF %s: %.1f MiB; CSV %.1f MiB\n", pdfPath.filename().c_str(),
              pdfPath.empty() ? 0.0 : fs::file_size(pdfPath) / 1048576.0,
              fs::exists(root / "register.csv") ? fs::file_size(root / "register.csv") / 1048576.0 : 0.0);
  std::printf("plain cairo, the same pages: %.2f s; register / floor = %.2f\n", floorSeconds, seconds / floorSeconds);
  std::printf("peak RSS after the register %.1f MiB\n", reportPeak / 1024.0);
  fs::remove_all(root);
  return pdfPath.empty() ? 1 : 0;
}
