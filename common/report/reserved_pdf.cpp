#include "common/report/reserved_pdf.h"

#include <exception>
#include <system_error>
#include <utility>

#include "common/report/pdf_naming.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/message_box.h"
#include "runtime/report/leftovers.h"
#include "runtime/report/page.h"
#include "runtime/report/page_output.h"

namespace cmn {

namespace {

// An earlier document set aside while its name is held: ".qev-aside-<pid>-<name>".
constexpr const char* kAsidePrefix = ".qev-aside-";

// Only ever a file: a name that turned out to be a folder is left alone.
void removeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

// What runs that were killed left in the folder: their reserved names and temporary documents
// (leftovers.h), and the documents they had set aside, which go back under their name unless a
// complete new one took it.
void tidyFolder(const std::filesystem::path& folder) {
  rt::report::removeReservationsOfEndedProcesses(folder);
  for (const rt::OwnedEntry& aside : rt::ownedEntries(folder, kAsidePrefix)) {
    if (!aside.ended) continue;
    const std::filesystem::path name = folder / aside.rest;
    std::error_code ec;
    // Never over a file that took the name meanwhile.
    if (rt::moveFile(aside.path, name, false) == 0) continue;
    if (std::filesystem::is_regular_file(name, ec) && std::filesystem::file_size(name, ec) > 0)
      std::filesystem::remove(aside.path, ec);
  }
}

}  // namespace

std::optional<ReservedPdf> ReservedPdf::reserve(std::string_view folderAndStem,
                                                std::string_view companyCode, rt::Date runDate) {
  auto name = ReservePdfFileName(folderAndStem, companyCode, runDate);
  if (!name) return std::nullopt;
  tidyFolder(name->parent_path());
  return ReservedPdf(std::move(*name));
}

ReservedPdf ReservedPdf::adopt(std::filesystem::path path) {
  ReservedPdf pdf(std::move(path));
  if (pdf.path_.empty()) return pdf;
  tidyFolder(pdf.path_.parent_path());
  std::error_code ec;
  if (!std::filesystem::is_regular_file(pdf.path_, ec) ||
      std::filesystem::file_size(pdf.path_, ec) == 0)
    return pdf;
  // A name that is a symbolic link is written at the link's target: the document there is the one
  // set aside, beside it.
  const std::filesystem::path document = rt::linkTarget(pdf.path_);
  const std::filesystem::path aside =
      document.parent_path() / (rt::ownedTempPrefix(kAsidePrefix) + document.filename().string());
  if (rt::moveFile(document, aside, false) == 0) pdf.aside_ = std::move(aside);
  return pdf;
}

ReservedPdf::ReservedPdf(ReservedPdf&& other) noexcept
    : path_(std::exchange(other.path_, {})),
      aside_(std::exchange(other.aside_, {})),
      written_(std::exchange(other.written_, false)),
      failed_(std::exchange(other.failed_, false)) {}

ReservedPdf& ReservedPdf::operator=(ReservedPdf&& other) noexcept {
  if (this != &other) {
    discard();
    path_ = std::exchange(other.path_, {});
    aside_ = std::exchange(other.aside_, {});
    written_ = std::exchange(other.written_, false);
    failed_ = std::exchange(other.failed_, false);
  }
  return *this;
}

ReservedPdf::~ReservedPdf() {
  discard();
}

void ReservedPdf::discard() {
  if (path_.empty() || written_) return;
  const std::filesystem::path document = rt::linkTarget(path_);  // as the PDF writer writes it
  removeFile(document);
  rt::report::releaseReservation(path_);
  if (!aside_.empty()) {
    rt::moveFile(aside_, document, true);
    aside_.clear();
  }
  path_.clear();
}

bool ReservedPdf::write(const rt::report::PageList& pages) {
  if (path_.empty() || written_ || pages.empty()) return false;
  try {
    const rt::report::PageSize first = rt::report::readPageSize(pages.front());
    if (first.width <= 0 || first.height <= 0) return false;
    rt::report::writePdf(pages, path_.string(), rt::report::PdfWriter::Existing::Replace);
    written_ = true;
  } catch (const std::exception& e) {
    failed_ = true;
    const std::string shown = path_.string();
    discard();
    const auto* writeError = dynamic_cast<const rt::report::PdfWriteError*>(&e);
    rt::message("Unable to write the PDF file " + shown + ": " +
                    (writeError ? writeError->reason() : e.what()),
                "PDF Error", rt::Icon::Exclamation, rt::Button::Ok);
    return false;
  }
  if (!aside_.empty()) {  // the earlier document is replaced
    std::error_code ec;
    std::filesystem::remove(aside_, ec);
    aside_.clear();
  }
  return true;
}

}  // namespace cmn
