#include "common/report/reserved_pdf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <system_error>
#include <utility>

#include "common/report/pdf_naming.h"
#include "runtime/core/checked_path.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/message_box.h"
#include "runtime/core/owned_files.h"
#include "runtime/report/leftovers.h"
#include "runtime/report/page.h"
#include "runtime/report/page_output.h"

namespace cmn {

namespace {

// An earlier document set aside while its name is held: ".qev-aside-<owner>-<name>".
constexpr const char* kAsidePrefix = ".qev-aside-";

// What runs that were killed left in the folder: their reserved names and temporary documents
// (leftovers.h), and the documents they had set aside, which go back under their name unless a
// complete new one took it.
void tidyFolder(const std::filesystem::path& folder) {
  const rt::CheckedPath where = rt::CheckedPath::resolve(folder, rt::CheckedPath::Last::Folder);
  if (!where.ok()) return;
  rt::report::removeReservationsOfEndedProcesses(where);
  for (const rt::OwnedEntry& aside : rt::ownedEntriesIn(where, kAsidePrefix, folder)) {
    if (!aside.ended) continue;
    const std::filesystem::path name = folder / aside.rest;
    // Never over a file that took the name meanwhile.
    if (rt::moveFile(aside.path, name, false) == 0) continue;
    struct stat st {};
    if (::fstatat(where.folder(), aside.rest.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_size > 0)
      ::unlinkat(where.folder(), aside.path.filename().c_str(), 0);
  }
}

}  // namespace

std::optional<rt::FileIdentity> ReservedPdf::emptyFileAt(const rt::CheckedPath& where) {
  const std::optional<struct stat> st = where.entry();
  if (!st || !S_ISREG(st->st_mode) || st->st_size != 0) return std::nullopt;
  return rt::FileIdentity{static_cast<unsigned long long>(st->st_dev),
                          static_cast<unsigned long long>(st->st_ino)};
}

std::optional<ReservedPdf> ReservedPdf::reserve(std::string_view folderAndStem,
                                                std::string_view companyCode, rt::Date runDate) {
  auto name = ReservePdfFileName(folderAndStem, companyCode, runDate);
  if (!name) return std::nullopt;
  tidyFolder(name->parent_path());
  ReservedPdf pdf(std::move(*name));
  pdf.reserved_ = emptyFileAt(rt::CheckedPath::resolve(pdf.path_, rt::CheckedPath::Last::KeepLink));
  return pdf;
}

ReservedPdf ReservedPdf::adopt(std::filesystem::path path) {
  ReservedPdf pdf(std::move(path));
  if (pdf.path_.empty()) return pdf;
  tidyFolder(pdf.path_.parent_path());
  // A name that is a symbolic link the link rule follows is written at the link's target: the
  // document there is the one held (an empty one the caller reserved), or the one set aside, beside
  // it. Any other link is not followed (the write refuses it).
  const rt::CheckedPath document =
      rt::CheckedPath::resolve(pdf.path_, rt::CheckedPath::Last::FollowLink);
  pdf.reserved_ = emptyFileAt(document);
  const std::optional<struct stat> st = document.entry();
  if (pdf.reserved_ || !st || !S_ISREG(st->st_mode)) return pdf;
  const std::filesystem::path aside =
      document.folderPath() / (rt::ownedTempPrefix(kAsidePrefix) + document.name());
  if (rt::moveFile(document.path(), aside, false) == 0) pdf.aside_ = std::move(aside);
  return pdf;
}

ReservedPdf::ReservedPdf(ReservedPdf&& other) noexcept
    : path_(std::exchange(other.path_, {})),
      reserved_(std::exchange(other.reserved_, std::nullopt)),
      aside_(std::exchange(other.aside_, {})),
      written_(std::exchange(other.written_, false)),
      failed_(std::exchange(other.failed_, false)) {}

ReservedPdf& ReservedPdf::operator=(ReservedPdf&& other) noexcept {
  if (this != &other) {
    discard();
    path_ = std::exchange(other.path_, {});
    reserved_ = std::exchange(other.reserved_, std::nullopt);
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
  // The file the PDF writer would have written (a link of this user followed).
  const rt::CheckedPath document =
      rt::CheckedPath::resolve(path_, rt::CheckedPath::Last::FollowLink);
  // Only the empty file this owner took: whatever else holds the name now is another run's.
  if (reserved_ && emptyFileAt(document) == reserved_)
    ::unlinkat(document.folder(), document.name().c_str(), 0);
  reserved_.reset();
  rt::report::releaseReservation(path_);
  // When the name is taken meanwhile the document stays set aside, for the next run to settle.
  if (!aside_.empty() && document.ok()) rt::moveFile(aside_, document.path(), false);
  aside_.clear();
  path_.clear();
}

bool ReservedPdf::write(const rt::report::PageList& pages) {
  if (path_.empty() || written_ || pages.empty()) return false;
  try {
    const rt::report::PageSize first = rt::report::readPageSize(pages.front());
    if (first.width <= 0 || first.height <= 0) return false;
    // Over the reserved file itself, never over (or through) what may have taken its place.
    rt::report::writePdf(pages, path_.string(), rt::report::PdfWriter::Existing::Replace,
                         reserved_);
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
    (void)rt::removeCheckedFile(aside_);
    aside_.clear();
  }
  return true;
}

}  // namespace cmn
