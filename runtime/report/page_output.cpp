#include "runtime/report/page_output.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <stdexcept>

namespace rt::report {
namespace {

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                               : CAIRO_STATUS_WRITE_ERROR;
}

int toPoints(int thousandths) { return thousandths * 72 / 1000; }

}  // namespace

void renderPng(const Page& page, double dpi, const std::string& pngPath) {
  int w = std::max(1, static_cast<int>(std::ceil(page.width * dpi / 1000.0)));
  int h = std::max(1, static_cast<int>(std::ceil(page.height * dpi / 1000.0)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, dpi / 1000.0, dpi / 1000.0);
  PagePainter painter;
  painter.paint(cr, page);
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + pngPath);
}

PdfWriter::PdfWriter(const std::string& path, Existing existing) : path_(path) {
  // Fail now rather than at the first page when the file cannot be created.
  out_ = std::fopen(path.c_str(), existing == Existing::Refuse ? "wbx" : "wb");
  if (!out_) throw std::runtime_error("cannot create " + path);
}

PdfWriter::PdfWriter(FILE* out) : out_(out) {}

PdfWriter::~PdfWriter() {
  try {
    if (!finished_) finish();
  } catch (...) {
    // A destructor must not throw; finish() reports errors to callers that call it.
  }
}

void PdfWriter::open(int widthPt, int heightPt) {
  surface_ = cairo_pdf_surface_create_for_stream(writeToFile, out_, std::max(1, widthPt), std::max(1, heightPt));
  cr_ = cairo_create(surface_);
}

void PdfWriter::addPage(const Page& page) {
  if (!surface_) {
    width_ = page.width;
    height_ = page.height;
    open(toPoints(width_), toPoints(height_));
  }
  cairo_save(cr_);
  // User unit: one thousandth of an inch on the first page's paper.
  double ptW = toPoints(width_), ptH = toPoints(height_);
  cairo_scale(cr_, ptW / std::max(1, page.width), ptH / std::max(1, page.height));
  painter_.paint(cr_, page);
  cairo_restore(cr_);
  cairo_show_page(cr_);
  ++pages_;
}

void PdfWriter::finish() {
  if (finished_) return;
  finished_ = true;
  if (!surface_) open(612, 792);  // an empty document still gets its one blank page size
  cairo_destroy(cr_);
  cairo_surface_finish(surface_);
  cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  bool ok = status == CAIRO_STATUS_SUCCESS;
  if (!path_.empty()) {
    ok = (std::fclose(out_) == 0) && ok;
  } else {
    ok = (std::fflush(out_) == 0) && ok;
  }
  out_ = nullptr;
  if (!ok) throw std::runtime_error("cannot write the PDF " + path_);
}

void writePdf(const std::vector<std::string>& pageFiles, const std::string& pdfPath, PdfWriter::Existing existing) {
  PdfWriter pdf(pdfPath, existing);
  for (const std::string& f : pageFiles) pdf.addPage(readPageFile(f));
  pdf.finish();
}

void writePdf(const std::vector<std::string>& pageFiles, FILE* out) {
  PdfWriter pdf(out);
  for (const std::string& f : pageFiles) pdf.addPage(readPageFile(f));
  pdf.finish();
}

}  // namespace rt::report
