#pragma once
// Page output: one page to a PNG picture, a page queue to one PDF document.

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/report/page.h"
#include "runtime/report/page_painter.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace rt::report {

// Renders a page on white at `dpi` pixels per inch; throws std::runtime_error when the file
// cannot be written.
void renderPng(const Page& page, double dpi, const std::string& pngPath);

// A PDF document written page by page: each page is drawn and flushed before the next, so memory
// stays flat however long the run. Every page gets the size of the first one added (points =
// thousandths x 72 / 1000, truncated); a page of another size is scaled into it. Text stays real
// text, with font subsets embedded. Thread-safety: one writer per thread.
class PdfWriter {
 public:
  enum class Existing { Replace, Refuse };
  // Writes to a file it creates; an existing file is replaced, or with Refuse left untouched (the
  // writer then throws). Throws std::runtime_error when the file cannot be created.
  explicit PdfWriter(const std::string& path, Existing existing = Existing::Replace);
  // Writes to an open stream the caller owns and closes after finish().
  explicit PdfWriter(FILE* out);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void addPage(const Page& page);
  // Completes the document; throws std::runtime_error when writing failed. A document without
  // pages is still a valid, empty PDF.
  void finish();
  int pages() const { return pages_; }

 private:
  void open(int widthPt, int heightPt);

  std::string path_;
  FILE* out_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0, height_ = 0;  // thousandths of the first page
  int pages_ = 0;
  bool finished_ = false;
  PagePainter painter_;
};

// Writes the queued page files, in order, into one PDF at the first page's size. With Refuse an
// existing file of that name is never written over (std::runtime_error instead).
void writePdf(const std::vector<std::string>& pageFiles, const std::string& pdfPath,
              PdfWriter::Existing existing = PdfWriter::Existing::Replace);
void writePdf(const std::vector<std::string>& pageFiles, FILE* out);

}  // namespace rt::report
