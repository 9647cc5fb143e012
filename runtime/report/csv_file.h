#pragma once
// The CSV file of a report run: created (with a retry question when that fails), written one line
// per call with CR LF and a checked byte count, then closed.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/unique_fd.h"
#include "runtime/report/report_export.h"

namespace rt {
class WholeFileWriter;
}

namespace rt::report {

// The file is written whole or not at all (rt::WholeFileWriter): the lines go to a temporary file
// beside the target (".qev-csv-<owner>-XXXXXX.part"), which close() flushes to the disk and renames
// over the target, flushing the folder after. A file that is never closed, or whose lines could
// not all be written, leaves the target as it was; the temporary file of a killed run is removed
// by the next one. An existing target the user may not write is not replaced (create fails as for
// any other cause); a replaced target gets a new file's mode; a target that is a symbolic link of
// this user is written at the link's target. A target that is a device or a pipe of this user (or
// the system's) is written in place. Another user's link on the way, or another user's device or
// pipe at the name, is refused (rt::CheckedPath), and the retry question says why. So is a target
// that is one of the program's own files, the data file above all, whatever its spelling
// (rt::outputTargetRefusal). Thread-safety: one writer per run.
class RT_REPORT_API CsvFile {
 public:
  CsvFile();
  ~CsvFile();
  CsvFile(const CsvFile&) = delete;
  CsvFile& operator=(const CsvFile&) = delete;

  // Creates or replaces the file named by a Windows-style path (mapped through rt::Paths). While
  // that fails it asks "Unable to create: <path>||<why>||Do you want to retry?" (title "File
  // Creation Error!", Yes/No), <why> naming the file where it was to be made ("/d/PROGRAM/REPORTS/
  // X.CSV cannot be created: No such file or directory") or the entry the link rule refused; false
  // when the user answers No.
  bool create(std::string_view windowsPath);
  // Writes the line followed by CR LF in one write. When fewer bytes are written than the line
  // holds it shows "Unable to write to file: <path> !" (title "Output Error!") and returns false;
  // the file stays open for the next line, but close() will not put it in place.
  bool writeLine(std::string_view line);
  // Puts the file in place; false when it could not be (reported like a short write).
  bool close();
  bool isOpen() const { return whole_ != nullptr || static_cast<bool>(device_); }

 private:
  bool open(const std::string& named);
  void abandon();

  std::string shownPath_;
  std::string failure_;  // why the file could not be created, naming it, for the retry question
  std::unique_ptr<WholeFileWriter> whole_;  // the file being written whole
  rt::UniqueFd device_;                     // or a device or pipe written in place
};

}  // namespace rt::report
