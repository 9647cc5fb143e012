#pragma once
// Writes a bank file so that the bank can never receive half of one: the lines go to a temporary
// file in the target's folder (".qev-bank-<pid>-XXXXXX.writing"), which is flushed to disk and then
// renamed over the target, after which the folder is flushed too. When appending, the temporary
// file starts as a copy of the existing file. A failure at any step removes the temporary file and
// leaves the target exactly as it was; the temporary file of a run that was killed is removed by
// the next write into the folder. An existing target the user may not write is refused
// (EACCES) rather than replaced; a replaced target keeps its mode.
// Thread-safety: one object per file being written, used on one thread.

#include <filesystem>
#include <string>
#include <vector>

namespace quindle {

class BankFileOutput {
 public:
  enum class Mode { Replace, Append };

  BankFileOutput(std::filesystem::path target, Mode mode);

  // Each line is written followed by CR LF.
  void addLine(std::string line) { lines_.push_back(std::move(line)); }
  size_t lineCount() const { return lines_.size(); }

  // Writes the file; false with error() set when it could not, the target then unchanged.
  bool commit();
  const std::string& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
  Mode mode_;
  std::vector<std::string> lines_;
  std::string error_;
};

// A bank file name typed by the user is a plain name in the data folder: it may not hold a
// folder separator or "..", and may not name a file of the system's own (the database and its
// journals, settings files, lock files, temporary files).
bool isAcceptableBankFileName(const std::string& name);

}  // namespace quindle
