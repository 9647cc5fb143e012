#pragma once
// The PDF file of one report, held from the moment its name is reserved until a PDF is written
// into it or the name is given up. The object is the file's one owner and is moved along the way
// (criteria window, report request, the run's PDF output); a name given up, or an owner destroyed
// before anything was written, leaves no file behind.
//
// A name reserved here is created empty and exclusively (pdf_naming.h), so no other run takes
// it. A name a caller hands over instead (adopt: a window that reserved it, the e-mail run's name
// per customer) may already hold an earlier document: that one is set aside while the name is
// held (as ".qev-aside-<owner>-<name>", runtime/core/owned_files.h) and put back unless a new PDF
// replaces it; when the run is killed meanwhile, the next run on the same machine that adopts a
// name in the folder puts it back. A document is only ever put back under a free name.
//
// Writing keeps what the PDF writer promises: the document goes to a temporary name and is renamed
// only when complete, so a failed write leaves no file under the name ("PDF Error" tells why),
// and a killed run's temporary file is removed by the next run on the same machine. The document
// is put only over the empty file this owner reserved or was handed (or where the name is free):
// when another user put something else there meanwhile, a link say, the write is refused and
// leaves it alone. Giving the name up removes only that empty file: a file another run wrote under
// the name is never removed.
// Thread-safety: owned by one thread at a time; moving hands it on.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/common_export.h"
#include "runtime/core/checked_path.h"
#include "runtime/core/date_time.h"
#include "runtime/core/file_commit.h"
#include "runtime/report/page_list.h"

namespace cmn {

class CMN_API ReservedPdf {
 public:
  // The next free name by the 999-name rule, created empty. None, after the rule's message
  // ("Max Reached" or "PDF File Error"), when no name can be reserved.
  static std::optional<ReservedPdf> reserve(std::string_view folderAndStem,
                                            std::string_view companyCode, rt::Date runDate);
  // Takes charge of a name the caller reserved or chose.
  static ReservedPdf adopt(std::filesystem::path path);

  ReservedPdf(ReservedPdf&& other) noexcept;
  ReservedPdf& operator=(ReservedPdf&& other) noexcept;
  ReservedPdf(const ReservedPdf&) = delete;
  ReservedPdf& operator=(const ReservedPdf&) = delete;
  // Gives the name up unless a PDF was written into it.
  ~ReservedPdf();

  // The name held or written; empty once given up.
  const std::filesystem::path& path() const { return path_; }
  bool written() const { return written_; }
  bool failed() const { return failed_; }  // a write was tried and failed (and was reported)

  // Writes the pages, in order, as one PDF at the first page's size. Writes nothing and returns
  // false without pages or a name, or when the first page has no size. A failed write shows
  // "Unable to write the PDF file <path>: <reason>" (title "PDF Error") and gives the name up.
  bool write(const rt::report::PageList& pages);
  // Gives the name up now unless a PDF was written into it: the reserved file is removed and an
  // earlier document set aside is put back.
  void discard();

 private:
  explicit ReservedPdf(std::filesystem::path path) : path_(std::move(path)) {}

  static std::optional<rt::FileIdentity> emptyFileAt(const rt::CheckedPath& where);

  std::filesystem::path path_;
  // The empty file that held the name when this owner took it: the one file a PDF is put over and
  // giving the name up may remove.
  std::optional<rt::FileIdentity> reserved_;
  std::filesystem::path aside_;  // an earlier document at an adopted name, while the name is held
  bool written_ = false;
  bool failed_ = false;
};

}  // namespace cmn
