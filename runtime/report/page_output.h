#pragma once
// Page output: one page to a PNG picture, a page queue to one PDF document.

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/file_commit.h"
#include "runtime/report/cairo_owners.h"
#include "runtime/report/page.h"
#include "runtime/report/page_list.h"
#include "runtime/report/page_painter.h"
#include "runtime/report/report_export.h"

namespace rt::report {

// Renders a page on white at `dpi` pixels per inch; throws std::runtime_error when the file
// cannot be written.
RT_REPORT_API void renderPng(const Page& page, double dpi, const std::string& pngPath);

// A PDF that could not be written: what() names the file and the reason, reason() the reason alone.
class RT_REPORT_API PdfWriteError : public std::runtime_error {
 public:
  PdfWriteError(const std::string& path, const std::string& reason)
      : std::runtime_error("cannot write " + path + ": " + reason), reason_(reason) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// A PDF document written page by page: each page is drawn and flushed before the next, so memory
// stays flat however long the run. Every page gets the size of the first one added (points =
// thousandths x 72 / 1000, truncated); a page of another size is scaled into it. Text stays real
// text, with font subsets embedded. Thread-safety: one writer per thread.
//
// A document written to a path is complete or absent (rt::WholeFileWriter): it is written under a
// temporary name in the same folder, flushed to the disk, checked, and only then renamed to its
// name, after which the folder is flushed so that the name lasts a power loss too. A page that
// cannot be drawn, a full disk or any other failure throws PdfWriteError and leaves nothing under
// the final name (an earlier file of that name is kept). A writer destroyed without finish()
// abandons its document the same way. A replaced file gets a new file's mode, a read-only one is
// refused, and a name that is a symbolic link the link rule follows is written at the link's
// target; any other link, or anything but a plain file, is refused with the reason
// (rt::CheckedPath), as is one of the program's own files (rt::outputTargetRefusal).
class RT_REPORT_API PdfWriter {
 public:
  enum class Existing { Replace, Refuse };
  // Writes to a file of its own; at finish() an existing file of the name is replaced, or with
  // Refuse left untouched (the writer then throws). With `onlyOver` only that very file is
  // replaced (or a free name taken): anything else there by then refuses the document. Throws
  // PdfWriteError when the temporary file cannot be created, or with Refuse when the name is taken
  // already.
  explicit PdfWriter(const std::string& path, Existing existing = Existing::Replace,
                     std::optional<FileIdentity> onlyOver = std::nullopt);
  // Writes to an open stream the caller owns and closes after finish().
  explicit PdfWriter(FILE* out);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // Draws one page; throws PdfWriteError when it cannot be drawn or written.
  void addPage(const Page& page);
  // Completes the document; throws PdfWriteError when writing failed. A document without
  // pages is still a valid, empty PDF.
  void finish();
  int pages() const { return pages_; }

 private:
  friend struct PdfStream;
  void open(int widthPt, int heightPt);
  void checkDrawing(const char* what);
  [[noreturn]] void fail(const std::string& why);
  void abandon();

  std::string path_;                       // final name; empty when writing to a caller's stream
  std::unique_ptr<WholeFileWriter> file_;  // the document written whole under path_
  FILE* out_ = nullptr;                    // or the caller's stream
  CairoSurface surface_;                   // the document's surface, drawn through cr_
  CairoContext cr_;                        // declared after the surface, so it goes first
  int width_ = 0, height_ = 0;             // thousandths of the first page
  int pages_ = 0;
  bool finished_ = false;
  int writeErrno_ = 0;  // the first failed write's errno
  PagePainter painter_;
};

// Writes the queued page files, in order, into one PDF at the first page's size. With Refuse an
// existing file of that name is never written over (std::runtime_error instead).
RT_REPORT_API void writePdf(const PageList& pageFiles, const std::string& pdfPath,
                            PdfWriter::Existing existing = PdfWriter::Existing::Replace,
                            std::optional<FileIdentity> onlyOver = std::nullopt);
RT_REPORT_API void writePdf(const PageList& pageFiles, FILE* out);

}  // namespace rt::report
