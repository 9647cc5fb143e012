// The six check register layouts over a demo payroll, each written to one PDF file and its CSV
// file, against the floor: plain cairo drawing the same pages into one PDF. For every layout and
// number of checks it prints the time, checks per second, peak resident memory and the ratio to
// the floor measured in the same run, then checks per second and peak memory of the largest run
// against the smallest, so cost per check and memory growth can be compared.
//
// The floor of every layout draws the pages the register itself printed (each text without its
// surrounding blanks, each rule, box and arrow), read from the page files the run hands to the
// printer; only the drawing is timed. The detail register has a second floor drawn by hand from
// the values of its CSV file (every caption, value, box and rule of each check's block, two
// blocks a page).
//
// Each register and each floor runs in a child process, so its peak memory is its own.
// Run by hand on a Release build:
//   build-release/bin/register_pdf_bench [layout|all] [checks ...]
// layouts: detail, rates, summary, oneline, earnings, deductions; default: all at 4000 20000.
// QEV_KEEP_REPORT_OUTPUT=<folder> keeps the registers' PDF files.
#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/work_outcome.h"
#include "globaldata/demo/demo_seed.h"
#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/report/cairo_fonts.h"
#include "runtime/report/page.h"
#include "runtime/report/printer_service.h"
#include "testing/recording_message_boxes.h"
#include "testing/temp_folder.h"
#include "travune/layouts/deductions_register.h"
#include "travune/layouts/detail_register.h"
#include "travune/layouts/earnings_register.h"
#include "travune/layouts/one_line_register.h"
#include "travune/layouts/register_choices.h"
#include "travune/layouts/summary_register.h"

namespace fs = std::filesystem;

namespace {

struct Layout {
  const char* name;
  cmn::WorkOutcome (*run)();
};

constexpr Layout kLayouts[] = {{"detail", travune::PrintCheckRegisterDetailReport},
                               {"rates", travune::PrintPAYCheckRegDtlWithRatesReport},
                               {"summary", travune::PrintCheckRegisterSummaryReport},
                               {"oneline", travune::PrintCheckRegisterOneLineReport},
                               {"earnings", travune::PrintCheckRegisterDetEarnReport},
                               {"deductions", travune::PrintCheckRegisterDetDedReport}};

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What a child reports back through its pipe.
struct ChildFigures {
  double seconds = 0;  // the timed part
  long pages = 0;
  bool ok = false;
  double handSeconds = 0;  // the detail register's floor drawn by hand
  long handPages = 0;
  long peakAnonKiB = 0;      // the most private memory the child held (heap and stacks)
  double layoutSeconds = 0;  // the floor's run: the register up to its pages, without the PDF
};

// The peak of the process's private resident memory, sampled every 10 ms. The peak resident set
// also counts the pages of the data file SQLite maps, which grow with the file; this does not.
class AnonPeak {
 public:
  AnonPeak()
      : thread_([this] {
          while (!done_) {
            sample();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
        }) {}
  ~AnonPeak() { stop(); }
  long stop() {
    if (thread_.joinable()) {
      done_ = true;
      thread_.join();
      sample();
    }
    return peak_;
  }

 private:
  void sample() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("RssAnon:", 0) == 0) peak_ = std::max(peak_, std::atol(line.c_str() + 8));
  }
  std::atomic<bool> done_{false};
  long peak_ = 0;
  std::thread thread_;
};

struct Figures {
  ChildFigures child;
  long peakKiB = 0;
};

Figures inChild(const std::function<ChildFigures()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    AnonPeak peak;
    ChildFigures f = work();
    f.peakAnonKiB = peak.stop();
    if (::write(fds[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) std::_Exit(2);
    std::_Exit(0);
  }
  ::close(fds[1]);
  Figures out;
  if (::read(fds[0], &out.child, sizeof out.child) != static_cast<ssize_t>(sizeof out.child))
    out.child = {};
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  out.peakKiB = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.child.ok = false;
  return out;
}

// ---- the floors ----

// Plain cairo, the pages the register printed: each page file read, then its items drawn with the
// fewest calls a hand-written program would make. Only the drawing is timed.
class PageFloor {
 public:
  explicit PageFloor(const fs::path& out) {
    pdf_ = cairo_pdf_surface_create(out.c_str(), 612, 792);
    cr_ = cairo_create(pdf_);
  }
  ~PageFloor() {
    if (cr_) finish();
  }
  void finish() {
    const auto start = std::chrono::steady_clock::now();
    cairo_destroy(cr_);
    cairo_surface_finish(pdf_);
    cairo_surface_destroy(pdf_);
    cr_ = nullptr;
    seconds += since(start);
  }

  void draw(const rt::report::Page& page) {
    const auto start = std::chrono::steady_clock::now();
    cairo_save(cr_);
    cairo_scale(cr_, 0.072, 0.072);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    int font = -1;
    double blank = 0;
    rt::report::Color color = rt::report::kBlack;
    cairo_set_source_rgb(cr_, 0, 0, 0);
    auto useColor = [&](rt::report::Color c) {
      if (c == color) return;
      color = c;
      cairo_set_source_rgb(cr_, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                           ((c >> 16) & 0xFF) / 255.0);
    };
    for (const rt::report::PageItem& item : page.items) {
      if (const auto* t = std::get_if<rt::report::TextItem>(&item)) {
        const size_t first = t->text.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        if (t->font != font) {
          font = t->font;
          fonts_.select(cr_, page.fonts[t->font]);
          cairo_text_extents_t e;
          cairo_text_extents(cr_, " ", &e);
          blank = e.x_advance;
        }
        useColor(t->color);
        const std::string s = t->text.substr(first, t->text.find_last_not_of(' ') - first + 1);
        cairo_move_to(cr_, t->x + blank * static_cast<double>(first), t->baseline);
        cairo_show_text(cr_, s.c_str());
      } else if (const auto* l = std::get_if<rt::report::LineItem>(&item)) {
        useColor(l->color);
        cairo_set_line_width(cr_, l->penWidth);
        cairo_move_to(cr_, l->x1, l->y1);
        cairo_line_to(cr_, l->x2, l->y2);
        cairo_stroke(cr_);
      } else if (const auto* b = std::get_if<rt::report::BoxItem>(&item)) {
        cairo_rectangle(cr_, b->at.x, b->at.y, b->at.w, b->at.h);
        if (b->fill != rt::report::kNoColor) {
          useColor(b->fill);
          cairo_fill_preserve(cr_);
        }
        useColor(b->pen);
        cairo_set_line_width(cr_, b->penWidth);
        cairo_stroke(cr_);
      } else if (const auto* a = std::get_if<rt::report::ArrowItem>(&item)) {
        useColor(a->color);
        cairo_move_to(cr_, a->at.x, a->at.y);
        cairo_line_to(cr_, a->at.x + a->at.w, a->at.y + a->at.h / 2.0);
        cairo_line_to(cr_, a->at.x, a->at.y + a->at.h);
        cairo_fill(cr_);
      }
    }
    cairo_restore(cr_);
    cairo_show_page(cr_);
    seconds += since(start);
    ++pages;
  }

  double seconds = 0;
  long pages = 0;

 private:
  cairo_surface_t* pdf_ = nullptr;
  cairo_t* cr_ = nullptr;
  rt::report::FontCache fonts_;
};

// Takes the register's print job and draws its pages as the floor.
class FloorPrinter : public rt::report::PrinterService {
 public:
  explicit FloorPrinter(const fs::path& out) : out_(out) {}
  rt::report::PrintResult print(const rt::report::PrintJob& job) override {
    PageFloor floor(out_);
    for (const std::string& file : job.pages) floor.draw(rt::report::readPageFile(file));
    floor.finish();
    seconds = floor.seconds;
    pages = floor.pages;
    return {true, out_.string(), ""};
  }
  double seconds = 0;
  long pages = 0;

 private:
  fs::path out_;
};

std::vector<std::string> csvFields(const std::string& line) {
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

// The detail register's blocks drawn by hand from the values its CSV file holds.
long drawDetailByHand(const fs::path& csv, const fs::path& out) {
  cairo_surface_t* pdf = cairo_pdf_surface_create(out.c_str(), 612, 792);
  cairo_t* cr = cairo_create(pdf);
  rt::report::FontCache fonts;
  const rt::Font small{"Arial", 8};
  auto show = [&](double x, double y, const std::string& s) {
    if (s.empty()) return;
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
  };
  const char* const captions[] = {
      "Check #:",    "Employee ID:", "Name:",      "Payroll:",    "Department:",
      "Pay Period:", "Issue Date:",  "Gross Pay:", "Deductions:", "Social Sec:",
      "Medicare:",   "Federal Tax:", "State Tax:", "Local Tax:",  "Net Pay:"};
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);  // the header line
  int onPage = 0;
  long pages = 0;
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
    const std::vector<std::string> f = csvFields(line);
    if (f.size() < 156) continue;
    cairo_set_line_width(cr, 10);
    cairo_move_to(cr, 302, top + 42);
    cairo_line_to(cr, 8187, top + 42);
    cairo_stroke(cr);
    for (const double x : {2968.0, 5187.0, 7073.0}) {
      cairo_rectangle(cr, x, top + 260, 1800, x == 7073.0 ? 2146 : 4063);
      cairo_stroke(cr);
    }
    for (size_t i = 0; i < sizeof captions / sizeof *captions; ++i)
      show(354, top + 400 + 240 * i, captions[i]);
    for (size_t i = 0; i < 20; ++i) show(1200, top + 400 + 180 * i, f[i]);
    for (int r = 0; r < 24; ++r) {
      for (int c = 0; c < 3; ++c) show(3020 + 750 * c, top + 700 + 146 * r, f[20 + 3 * r + c]);
      for (int c = 0; c < 2; ++c) show(5260 + 900 * c, top + 700 + 146 * r, f[92 + 2 * r + c]);
    }
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 2; ++c) show(7135 + 400 * c, top + 700 + 146 * r, f[140 + 2 * r + c]);
    if (++onPage == 2) {
      cairo_restore(cr);
      cairo_show_page(cr);
      ++pages;
      onPage = 0;
    }
  }
  if (onPage != 0) {
    cairo_restore(cr);
    cairo_show_page(cr);
    ++pages;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
  return pages;
}

// ---- the register runs ----

// Points the runtime at a seeded data folder, as the host does.
void useData(const fs::path& root) {
  rt::Database::setFolder((root / "data").string());
  rt::Paths::setDataFolder(root / "data");
  rt::Paths::setSettingsFolder(root);
  rt::Paths::setCurrentFolder(root);
  rt::setTextMeasurer(std::make_shared<rt::report::CairoTextMeasurer>());
  rt::setMessageBoxService(std::make_shared<rt::RecordingMessageBoxes>());
}

travune::RegisterChoices benchChoices() {
  travune::RegisterChoices m;
  m.ChkOut = m.ChkClear = m.ChkVoid = m.ChkComp = m.ChkMan = m.ChkDirDep = 'Y';
  return m;
}

fs::path newestPdf(const fs::path& folder) {
  fs::path found;
  if (!fs::exists(folder)) return found;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".PDF") found = e.path();
  return found;
}

// The register to its PDF and CSV files; the PDF is removed afterwards, the CSV kept as `csv`.
ChildFigures runRegister(const fs::path& root, const Layout& layout, const fs::path& csv) {
  useData(root);
  travune::RegisterChoices m = benchChoices();
  m.PdfFlag = 'Y';
  m.CsvFile = 1;
  m.CsvPath = csv.string();
  travune::registerModule().assign(m);
  const auto start = std::chrono::steady_clock::now();
  layout.run();
  ChildFigures f;
  f.seconds = since(start);
  const fs::path pdf = newestPdf(root / "data" / "REPORTS");
  f.ok = !pdf.empty();
  // QEV_KEEP_REPORT_OUTPUT=<folder> keeps each register's PDF there for a look or a comparison.
  if (const char* keep = std::getenv("QEV_KEEP_REPORT_OUTPUT"); f.ok && keep)
    fs::copy_file(pdf, fs::path(keep) / (std::string(layout.name) + ".pdf"),
                  fs::copy_options::overwrite_existing);
  if (f.ok) fs::remove(pdf);
  return f;
}

// The register printed to the floor's printer: only the floor's drawing is timed. The detail
// register's hand-drawn floor follows in the same process, as it would after a run in the program
// (a process that did nothing else would spend its time growing and trimming its heap).
ChildFigures runFloors(const fs::path& root, const Layout& layout, const fs::path& csv) {
  useData(root);
  auto printer = std::make_shared<FloorPrinter>(root / "floor.pdf");
  rt::report::setPrinterService(printer);
  travune::registerModule().assign(benchChoices());
  const auto start = std::chrono::steady_clock::now();
  layout.run();
  const double run = since(start);
  fs::remove(root / "floor.pdf");
  ChildFigures f{printer->seconds, printer->pages, printer->pages > 0};
  f.layoutSeconds = run - printer->seconds;
  if (std::strcmp(layout.name, "detail") == 0) {
    const auto handStart = std::chrono::steady_clock::now();
    f.handPages = drawDetailByHand(csv, root / "hand.pdf");
    f.handSeconds = since(handStart);
    fs::remove(root / "hand.pdf");
  }
  return f;
}

struct Row {
  double seconds = 0, floorSeconds = 0;
  long peakKiB = 0, peakAnonKiB = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<const Layout*> layouts;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "all") {
      for (const Layout& l : kLayouts) layouts.push_back(&l);
    } else if (std::atoi(arg.c_str()) > 0) {
      counts.push_back(std::atoi(arg.c_str()));
    } else {
      const Layout* found = nullptr;
      for (const Layout& l : kLayouts)
        if (arg == l.name) found = &l;
      if (!found) {
        std::fprintf(
            stderr,
            "usage: %s [detail|rates|summary|oneline|earnings|deductions|all] [checks ...]\n",
            argv[0]);
        return 2;
      }
      layouts.push_back(found);
    }
  }
  if (layouts.empty())
    for (const Layout& l : kLayouts) layouts.push_back(&l);
  if (counts.empty()) counts = {4000, 20000};

  const qev_testing::TempFolder work("register_bench");
  const fs::path& base = work.path();
  std::map<std::pair<const Layout*, int>, Row> rows;
  std::map<int, long> checksWritten;
  bool failed = false;
  std::printf("%-10s %7s %6s %9s %9s %9s %8s %9s %9s %9s\n", "layout", "checks", "pages", "seconds",
              "checks/s", "floor s", "/ floor", "peak MiB", "private", "pages s");
  for (const int checks : counts) {
    const fs::path root = base / std::to_string(checks);
    long written = 0;
    const Figures seeded = inChild([&] {
      glo::DemoSize size;
      size.customers = 10;
      size.apChecks = 10;
      size.employees = 2000;
      size.payrollPeriods = (checks + size.employees - 1) / size.employees;
      const auto start = std::chrono::steady_clock::now();
      const glo::DemoCounts c = glo::seedDemoData(root / "data", size);
      const auto it = c.find("PA05CHECKHIST");
      return ChildFigures{since(start), it == c.end() ? 0 : static_cast<long>(it->second), true};
    });
    if (!seeded.child.ok) {
      std::printf("-- %d checks: the demo data could not be seeded\n", checks);
      failed = true;
      continue;
    }
    written = seeded.child.pages;
    checksWritten[checks] = written;
    std::error_code ec;
    const auto dataBytes = fs::file_size(root / "data" / "qevdata.sqlite", ec);
    std::printf("-- %ld checks seeded in %.1f s, data file %.1f MiB\n", written,
                seeded.child.seconds, ec ? 0.0 : dataBytes / 1048576.0);
    for (const Layout* layout : layouts) {
      const fs::path csv = root / (std::string(layout->name) + ".csv");
      const Figures reg = inChild([&] { return runRegister(root, *layout, csv); });
      const Figures floor = inChild([&] { return runFloors(root, *layout, csv); });
      if (!reg.child.ok || !floor.child.ok) {
        std::printf("%-10s %7ld: the run failed\n", layout->name, written);
        failed = true;
        continue;
      }
      Row& row = rows[{layout, checks}];
      row = {reg.child.seconds, floor.child.seconds, reg.peakKiB, reg.child.peakAnonKiB};
      std::printf("%-10s %7ld %6ld %9.2f %9.0f %9.2f %8.2f %9.1f %9.1f %9.2f\n", layout->name,
                  written, floor.child.pages, reg.child.seconds, written / reg.child.seconds,
                  floor.child.seconds, reg.child.seconds / floor.child.seconds,
                  reg.peakKiB / 1024.0, reg.child.peakAnonKiB / 1024.0, floor.child.layoutSeconds);
      if (floor.child.handPages > 0)
        std::printf(
            "%-10s %7s %6ld %9s %9s %9.2f %8.2f   (floor drawn by hand from the CSV values)\n", "",
            "", floor.child.handPages, "", "", floor.child.handSeconds,
            reg.child.seconds / floor.child.handSeconds);
      fs::remove(csv);
    }
    fs::remove_all(root);
  }
  // A run that failed measured nothing: no ratio is drawn from what is left.
  if (counts.size() > 1 && !failed) {
    const int small = counts.front(), large = counts.back();
    std::printf("-- %d checks against %d: checks/s ratio (cost per check) and peak memory ratio\n",
                large, small);
    for (const Layout* layout : layouts) {
      const auto a = rows.find({layout, small}), b = rows.find({layout, large});
      if (a == rows.end() || b == rows.end()) continue;
      const double rate =
          (checksWritten[large] / b->second.seconds) / (checksWritten[small] / a->second.seconds);
      std::printf(
          "%-10s checks/s %.2f of the smaller run's; peak resident memory %.2f, private %.2f of "
          "it\n",
          layout->name, rate, static_cast<double>(b->second.peakKiB) / a->second.peakKiB,
          static_cast<double>(b->second.peakAnonKiB) / a->second.peakAnonKiB);
    }
  }
  return failed ? 1 : 0;
}
