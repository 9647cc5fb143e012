#include "runtime/report/page_output.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "runtime/core/file_commit.h"
#include "runtime/report/cairo_owners.h"
#include "runtime/report/leftovers.h"

namespace rt::report {
namespace {

int toPoints(int thousandths) {
  return thousandths * 72 / 1000;
}

}  // namespace

void renderPng(const Page& page, double dpi, const std::string& pngPath) {
  int w = std::max(1, static_cast<int>(std::ceil(page.width * dpi / 1000.0)));
  int h = std::max(1, static_cast<int>(std::ceil(page.height * dpi / 1000.0)));
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  {  // the drawing ends before the picture is written
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), dpi / 1000.0, dpi / 1000.0);
    PagePainter painter;
    painter.paint(cr.get(), page);
  }
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), pngPath.c_str());
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + pngPath);
}

PdfWriter::PdfWriter(const std::string& path, Existing existing,
                     std::optional<FileIdentity> onlyOver)
    : path_(path) {
  const std::filesystem::path final(path);
  if (existing == Existing::Refuse) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(final, ec))) {
      throw PdfWriteError(path, std::strerror(EEXIST));
    }
  }
  WholeFileOptions options(kPdfTempPrefix, ".part");
  options.asOutput();
  if (existing == Existing::Refuse) options.keepExisting();
  if (onlyOver) options.onlyOver(*onlyOver);
  file_ = std::make_unique<WholeFileWriter>(final, options);
  if (const int err = file_->open()) throw PdfWriteError(path, file_->reason(err));
  // The reservations of killed runs go with their temporary documents.
  removeReservationsOfEndedProcesses(file_->target().has_parent_path()
                                         ? file_->target().parent_path()
                                         : std::filesystem::path("."));
}

PdfWriter::PdfWriter(FILE* out) : out_(out) {}

PdfWriter::~PdfWriter() {
  abandon();
}

// Drops the unfinished document: the temporary file goes, the final name is never touched.
void PdfWriter::abandon() {
  file_.reset();
  out_ = nullptr;  // nothing cairo still flushes reaches the file
  cr_.reset();
  if (surface_) cairo_surface_finish(surface_.get());
  surface_.reset();
}

// cairo's output callback: writes into the writer's file and remembers why a write failed.
struct PdfStream {
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
};

cairo_status_t PdfStream::write(void* closure, const unsigned char* data, unsigned int length) {
  auto* self = static_cast<PdfWriter*>(closure);
  if (self->writeErrno_ != 0) return CAIRO_STATUS_WRITE_ERROR;
  if (self->file_) {
    if (self->file_->write({reinterpret_cast<const char*>(data), length}))
      return CAIRO_STATUS_SUCCESS;
    self->writeErrno_ = self->file_->error();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  if (!self->out_) return CAIRO_STATUS_WRITE_ERROR;
  if (std::fwrite(data, 1, length, self->out_) == length) return CAIRO_STATUS_SUCCESS;
  self->writeErrno_ = errno != 0 ? errno : EIO;
  return CAIRO_STATUS_WRITE_ERROR;
}

void PdfWriter::fail(const std::string& why) {
  const std::string name = path_.empty() ? std::string("the PDF") : path_;
  abandon();
  finished_ = true;
  throw PdfWriteError(name, why);
}

// cairo stops drawing for good at its first error (text that is not UTF-8, a failed write) and
// quietly ignores everything after it, so every page is checked before the next one is drawn.
void PdfWriter::checkDrawing(const char* what) {
  if (writeErrno_ != 0) fail(std::strerror(writeErrno_));
  cairo_status_t status = cr_ ? cairo_status(cr_.get()) : CAIRO_STATUS_SUCCESS;
  if (status == CAIRO_STATUS_SUCCESS && surface_) status = cairo_surface_status(surface_.get());
  if (status != CAIRO_STATUS_SUCCESS)
    fail(std::string(what) + ": " + cairo_status_to_string(status));
}

void PdfWriter::open(int widthPt, int heightPt) {
  surface_.reset(cairo_pdf_surface_create_for_stream(PdfStream::write, this, std::max(1, widthPt),
                                                     std::max(1, heightPt)));
  cr_.reset(cairo_create(surface_.get()));
  checkDrawing("the document cannot be started");
}

void PdfWriter::addPage(const Page& page) {
  if (finished_) throw std::logic_error("page added to a finished PDF");
  if (!surface_) {
    width_ = page.width;
    height_ = page.height;
    open(toPoints(width_), toPoints(height_));
  }
  cairo_t* cr = cr_.get();
  cairo_save(cr);
  // User unit: one thousandth of an inch on the first page's paper.
  double ptW = toPoints(width_), ptH = toPoints(height_);
  cairo_scale(cr, ptW / std::max(1, page.width), ptH / std::max(1, page.height));
  painter_.paint(cr, page);
  cairo_restore(cr);
  cairo_show_page(cr);
  checkDrawing(("page " + std::to_string(pages_ + 1) + " cannot be drawn").c_str());
  ++pages_;
}

void PdfWriter::finish() {
  if (finished_) return;
  if (!surface_) open(612, 792);  // an empty document still gets its one blank page size
  cr_.reset();
  cairo_surface_finish(surface_.get());
  checkDrawing("the document cannot be completed");
  surface_.reset();
  if (!file_) {  // the caller's stream
    if (std::fflush(out_) != 0) fail(std::strerror(errno));
    finished_ = true;
    out_ = nullptr;
    return;
  }
  if (const int err = file_->commit()) fail(file_->reason(err));
  file_.reset();
  releaseReservation(path_);  // the name holds a document now
  finished_ = true;
}

void writePdf(const PageList& pageFiles, const std::string& pdfPath, PdfWriter::Existing existing,
              std::optional<FileIdentity> onlyOver) {
  PdfWriter pdf(pdfPath, existing, onlyOver);
  for (const std::string& f : pageFiles) pdf.addPage(readPageFile(f));
  pdf.finish();
}

void writePdf(const PageList& pageFiles, FILE* out) {
  PdfWriter pdf(out);
  for (const std::string& f : pageFiles) pdf.addPage(readPageFile(f));
  pdf.finish();
}

}  // namespace rt::report
