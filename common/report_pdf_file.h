#pragma once
// The PDF file of one report run: a name reserved before the run (created empty so no other run
// takes it), then written from the run's page queue, or removed when the run writes no PDF.

#include <filesystem>
#include <string>
#include <vector>

namespace cmn {

// Thread-safety: owned by one run on one thread.
class ReportPdfFile {
 public:
  ReportPdfFile() = default;
  // Takes charge of a reserved (empty) file; an empty path reserves nothing.
  explicit ReportPdfFile(std::filesystem::path reserved) : path_(std::move(reserved)) {}
  // Removes the reserved file when no PDF was written into it.
  ~ReportPdfFile();
  ReportPdfFile(const ReportPdfFile&) = delete;
  ReportPdfFile& operator=(const ReportPdfFile&) = delete;

  bool reserved() const { return !path_.empty(); }
  bool written() const { return written_; }
  bool failed() const { return failed_; }  // a write was tried and failed (and was reported)
  const std::filesystem::path& path() const { return path_; }

  // Writes the pages, in order, as one PDF at the first page's size. Writes nothing and returns
  // false without pages or a name, or when the first page has no size. A failed write shows
  // "Unable to write the PDF file <path>: <reason>" (title "PDF Error") and leaves no file under
  // the name: the document is written under a temporary name and renamed only when complete.
  bool write(const std::vector<std::string>& pages);
  // Removes the reserved file now unless a PDF was written into it.
  void discard();

 private:
  std::filesystem::path path_;
  bool written_ = false;
  bool failed_ = false;
};

}  // namespace cmn
