#pragma once
// Writes a bank file so that the bank can never receive half of one: the file is written whole
// (rt::WholeFileWriter, temporary files ".qev-bank-<owner>-.writing"). When appending, the
// temporary file starts as a copy of the existing file. A failure at any step leaves the target
// exactly as it was; the temporary file of a run that was killed is removed by the next write into
// the folder. An existing target the user may not write is refused (EACCES) rather than replaced;
// a replaced target gets the mode of a new file in its folder (rt::sharedFileModeAt); a target that
// is a symbolic link the link rule follows (this user's link to an upload folder, in a folder only
// she may write) is written at the link's target and stays a link. Any other link on the way, or
// anything but a plain file at the name, is refused and error() says which and why; so is a target
// that is one of the program's own files, the data file above all (rt::outputTargetRefusal).
//
// For a run that has more to do once its file is in place (show the count, mail the file, save its
// settings), an append and the record of what it appended are one step: before the appended file
// takes its name, the appended lines are recorded beside it (bank_run_record.h), and the record
// stays until the run is done(). A run killed in between leaves the record; the next append to that
// file that would add the very same lines finds them in place and adds nothing, so running the job
// again after a kill does not send the bank every check twice. A record whose lines are not at the
// end of the file (the run was killed before its file took its name) is dropped. A record is
// believed only when it proves to be one (made 0600 by its run, its content repeating its name's
// random part and naming the file: readRunRecord); anything else at the name of an ended run's
// record for the file stops the run, as that run's lines may be in place already, and nothing is
// appended.
// Thread-safety: one object per file being written, used on one thread.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quindle {

class BankFileOutput {
 public:
  enum class Mode { Replace, Append };

  BankFileOutput(std::filesystem::path target, Mode mode);

  // Each line is written followed by CR LF.
  void addLine(std::string line) { lines_.push_back(std::move(line)); }
  // Records what an append adds until done() (see above).
  void recordUntilDone() { recordUntilDone_ = true; }
  size_t lineCount() const { return lines_.size(); }

  // Writes the file; false with error() set when it could not, the target then unchanged. True
  // without writing when a killed run appended these very lines already (writtenBefore()).
  bool commit();
  bool writtenBefore() const { return writtenBefore_; }
  // The run that wrote the file is over: the record of what it appended goes.
  void done();
  const std::string& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
  Mode mode_;
  std::vector<std::string> lines_;
  std::string error_;
  std::filesystem::path record_;  // what this append added, kept until done()
  bool recordUntilDone_ = false;
  bool writtenBefore_ = false;
};

// A bank file name typed by the user is a plain name in the data folder (rt::fileNameProblem: no
// folder separator, control character or "..") and the file written, the name followed by
// `ending` (the text file's "MMDDYY.TXT", nothing for the CSV file), may not be a file of the
// system's own (rt::namesOwnFile: the database and its journals, settings, lock and temporary
// files). Why not, as the entry tells it; empty when it may be used.
std::string bankFileNameProblem(const std::string& name, std::string_view ending = {});
bool isAcceptableBankFileName(const std::string& name, std::string_view ending = {});

}  // namespace quindle
