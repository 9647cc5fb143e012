/*
 * Carries a reserved report PDF name to either a finished PDF or its removal. write turns the
 * run's page files into the PDF and marks it written. discard and the destructor remove the file
 * under the name only while nothing was written. A failed write reports its reason once, removes
 * the file and clears the path, so later discard, write and reserved calls find no name.
 */
#include "common/report_pdf_file.h"

#include <exception>
#include <system_error>

#include "runtime/core/message_box.h"
#include "runtime/report/page.h"
#include "runtime/report/page_output.h"

namespace cmn {

ReportPdfFile::~ReportPdfFile() { discard(); }

namespace {

// Only ever a file: a name that turned out to be a folder is left alone.
void removeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

}  // namespace

void ReportPdfFile::discard() {
  if (path_.empty() || written_) return;
  removeFile(path_);
  path_.clear();
}

bool ReportPdfFile::write(const std::vector<std::string>& pages) {
  if (path_.empty() || written_ || pages.empty()) return false;
  try {
    const rt::report::PageSize first = rt::report::readPageSize(pages.front());
    // A first page without a positive width and height returns false without setting failed_, so
    // the caller has no failure to report.
    if (first.width <= 0 || first.height <= 0) return false;
    rt::report::writePdf(pages, path_.string(), rt::report::PdfWriter::Existing::Replace);
    written_ = true;
  } catch (const std::exception& e) {
    failed_ = true;
    removeFile(path_);
    const auto* writeError = dynamic_cast<const rt::report::PdfWriteError*>(&e);
    rt::message("Unable to write the PDF file " + path_.string() + ": " + (writeError ? writeError->reason() : e.what()),
                "PDF Error", rt::Icon::Exclamation, rt::Button::Ok);
    path_.clear();
  }
  return written_;
}

}  // namespace cmn
