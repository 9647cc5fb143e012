// Report output throughput: 10,000 one-page documents (about 40 text runs, 10 lines and boxes and
// one logo each) laid out by the report engine into page files and then written into one PDF,
// beside the floor: a minimal program drawing the same content straight into one PDF with cairo.
// Each variant runs in a child process so its peak memory is its own; each runs at a tenth of the
// pages too, so a growing memory shows as a difference between the two.
//
// Usage: report_pdf_bench [pages]   (default 10000). Build in Release for figures.

#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/checked_path.h"
#include "runtime/core/text_measure.h"
#include "runtime/report/cairo_fonts.h"
#include "runtime/report/image_cache.h"
#include "runtime/report/layout_controls.h"
#include "runtime/report/page_output.h"
#include "runtime/report/report.h"
#include "runtime/report/run_folder.h"

namespace {

using namespace rt::report;
namespace fs = std::filesystem;

constexpr int kRows = 16;  // two texts each, plus eight header texts: 40 text runs a page

std::string makeLogo(const fs::path& dir) {
  std::string path = (dir / "logo.png").string();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 60);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.1, 0.3, 0.7);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  return path;
}

ReportLayout benchLayout(const std::string& logo) {
  ReportLayout l;
  l.body = {490, 3000, 7500, 6000};
  Band form = formBand("form", {479, 500, 7542, 10000});
  for (int i = 0; i < 5; ++i)
    form.controls.push_back(box({0 + i * 1500, 2300, 1500, 300}, i == 0 ? 0xC0C0C0 : kNoColor));
  for (int i = 0; i < 5; ++i) form.controls.push_back(rule({1500 * i + 750, 2600, 0, 6400}));
  // The picture read as a report reads it: once, under the link rule.
  const std::string picture =
      rt::report::keepImage(rt::readCheckedFile(logo, 64 * 1024 * 1024).value_or(""));
  Band header =
      pageHeaderBand("header", {490, 500, 7500, 2400},
                     {image("", {156, 104, 1000, 500}).withImage(picture),
                      field("co", {1240, 104, 3000, 200}).showing("Acme Supply Company"),
                      field("a1", {1240, 300, 3000, 200}).showing("1200 Harbor Boulevard"),
                      field("a2", {1240, 500, 3000, 200}).showing("Springfield, IL 62704"),
                      field("ph", {1240, 700, 3000, 200}).showing("Phone: (217)555-0100"),
                      field("title", {5000, 104, 2400, 300}, Justify::Right)
                          .showing("STATEMENT")
                          .inFont(rt::Font{"Arial", 16, true}),
                      field("cust", {800, 1500, 3000, 200}),
                      field("date", {5000, 800, 2400, 200}, Justify::Right).showing("03/05/24"),
                      field("acct", {5000, 1100, 2400, 200}, Justify::Right)});
  Band detail = detailBand(
      "detail", 7500, 180,
      {field("ref", {146, 0, 2000, 180}), field("amt", {4969, 0, 1200, 180}).decimalAt(300)});
  l.bands = {form, header, detail};
  return l;
}

std::string amountText(int page, int row) {
  long cents = (page * 7919L + row * 104729L) % 10000000L;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld.%02ld", cents / 100, cents % 100);
  return buf;
}

// The engine: bands into page files, then the page queue into one PDF.
void runEngine(int pages, const fs::path& dir, const std::string& logo) {
  rt::setTextMeasurer(std::make_shared<CairoTextMeasurer>());
  ReportLayout layout = benchLayout(logo);
  const ControlHandle cust = layout.handle("cust"), acct = layout.handle("acct");
  const ControlHandle ref = layout.handle("ref"), amt = layout.handle("amt");
  Report r(std::move(layout));
  for (int p = 0; p < pages; ++p) {
    r.control(cust).text = "Customer " + std::to_string(p);
    r.control(acct).text = "C" + std::to_string(100000 + p);
    for (int row = 0; row < kRows; ++row) {
      r.control(ref).text = "INV" + std::to_string(p * kRows + row) + "  Merchandise";
      r.control(amt).text = amountText(p, row);
      r.print("detail");
    }
    r.endPage();
  }
  writePdf(r.pageQueue(), (dir / "engine.pdf").string());
}

// The floor: the same content straight into one PDF.
void runFloor(int pages, const fs::path& dir, const std::string& logo) {
  cairo_surface_t* pdf = cairo_pdf_surface_create((dir / "floor.pdf").c_str(), 612, 792);
  cairo_t* cr = cairo_create(pdf);
  cairo_surface_t* img = cairo_image_surface_create_from_png(logo.c_str());
  FontCache fonts;
  rt::Font normal{"Arial", 10}, title{"Arial", 16, true};
  auto show = [&](double x, double y, const std::string& s) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
  };
  for (int p = 0; p < pages; ++p) {
    cairo_save(cr);
    cairo_scale(cr, 0.072, 0.072);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 10);
    for (int i = 0; i < 5; ++i) {
      cairo_rectangle(cr, 479 + i * 1500, 2800, 1500, 300);
      if (i == 0) {
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
      }
      cairo_stroke(cr);
      cairo_move_to(cr, 479 + 1500 * i + 750, 3100);
      cairo_line_to(cr, 479 + 1500 * i + 750, 9500);
      cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 646, 604);
    cairo_scale(cr, 1000.0 / 120, 500.0 / 60);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    fonts.select(cr, title);
    show(6500, 800, "STATEMENT");
    fonts.select(cr, normal);
    show(1730, 750, "Acme Supply Company");
    show(1730, 950, "1200 Harbor Boulevard");
    show(1730, 1150, "Springfield, IL 62704");
    show(1730, 1350, "Phone: (217)555-0100");
    show(1290, 2150, "Customer " + std::to_string(p));
    show(7000, 1450, "03/05/24");
    show(7000, 1750, "C" + std::to_string(100000 + p));
    for (int row = 0; row < kRows; ++row) {
      show(636, 3130 + row * 180, "INV" + std::to_string(p * kRows + row) + "  Merchandise");
      show(5700, 3130 + row * 180, amountText(p, row));
    }
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_surface_destroy(img);
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
}

struct Figures {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;  // the child ran its work to the end
};

Figures inChild(const std::function<void()>& work) {
  std::fflush(stdout);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    try {
      work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      std::_Exit(1);
    }
    std::_Exit(0);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  Figures f;
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.peakKb = usage.ru_maxrss;
  f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  int pages = argc > 1 ? std::atoi(argv[1]) : 10000;
  RunFolder dir;
  std::string logo = makeLogo(dir.path());
  std::printf("%-8s %8s %10s %12s %14s\n", "variant", "pages", "seconds", "pages/s",
              "peak RSS (MB)");
  double floorRate = 0, engineRate = 0;
  for (int n : {pages / 10, pages}) {
    Figures floor = inChild([&] { runFloor(n, dir.path(), logo); });
    Figures engine = inChild([&] { runEngine(n, dir.path(), logo); });
    if (!floor.ok || !engine.ok) {
      // A variant that did not finish measured nothing: no figures, no ratio.
      std::fprintf(stderr, "the %s variant failed at %d pages\n", floor.ok ? "engine" : "floor", n);
      return 1;
    }
    std::printf("%-8s %8d %10.2f %12.0f %14.1f\n", "floor", n, floor.seconds, n / floor.seconds,
                floor.peakKb / 1024.0);
    std::printf("%-8s %8d %10.2f %12.0f %14.1f\n", "engine", n, engine.seconds, n / engine.seconds,
                engine.peakKb / 1024.0);
    floorRate = n / floor.seconds;
    engineRate = n / engine.seconds;
  }
  std::printf("engine time / floor time: %.2f (target at most 1.5)\n", floorRate / engineRate);
  std::printf("PDF sizes: floor %.1f MB, engine %.1f MB\n",
              fs::file_size(dir.path() / "floor.pdf") / 1e6,
              fs::file_size(dir.path() / "engine.pdf") / 1e6);
  return 0;
}
