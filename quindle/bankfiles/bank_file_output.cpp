#include "quindle/bankfiles/bank_file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "quindle/bankfiles/bank_run_record.h"
#include "runtime/core/checked_path.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/output_target.h"
#include "runtime/core/outside_name.h"
#include "runtime/core/owned_files.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace fs = std::filesystem;

namespace {

// Temporary files: ".qev-bank-<owner>-.writing" beside the target.
constexpr const char* kTempPrefix = ".qev-bank-";

// The file's size and lines a run appended when the file ends with them and has that size (so its
// append took the file's name); nothing when it does not.
std::optional<std::string> appendInPlace(const RunRecord& record, const fs::path& target) {
  const std::string& appended = record.appended;
  const uintmax_t size = record.sizeAfter;
  rt::CheckedPath file = rt::CheckedPath::resolve(target, rt::CheckedPath::Last::FollowLink);
  const rt::UniqueFd fd = file.openForReading(false);
  if (!fd) return std::nullopt;
  struct stat st {};
  std::string tail(appended.size(), '\0');
  const bool same =
      ::fstat(fd.get(), &st) == 0 && static_cast<uintmax_t>(st.st_size) == size &&
      appended.size() <= size &&
      ::pread(fd.get(), tail.data(), tail.size(), static_cast<off_t>(size - appended.size())) ==
          static_cast<ssize_t>(tail.size()) &&
      tail == appended;
  if (!same) return std::nullopt;
  return appended;
}

}  // namespace

BankFileOutput::BankFileOutput(fs::path target, Mode mode)
    : target_(std::move(target)), mode_(mode) {}

bool BankFileOutput::commit() {
  error_.clear();
  writtenBefore_ = false;
  std::string appended;
  for (const std::string& line : lines_) appended += line + "\r\n";
  const fs::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  const std::string name = target_.filename().string();
  const bool recorded = recordUntilDone_ && mode_ == Mode::Append && !appended.empty();
  if (recorded) {
    // The records of runs killed before they were done: the same lines in place are not added
    // again; any other record is over. A record is read only as a plain file of this user's (no
    // link, no pipe, no device), or the run stops: these lines might be in place already.
    for (const rt::OwnedEntry& e : rt::ownedEntries(folder, kRunRecordPrefix)) {
      if (!e.ended || e.rest != name) continue;
      // Anything at a record's name that does not prove to be one (bank_run_record.h) stops the
      // run: a file moved there, a second name of a file of this user's, another mode.
      std::string problem;
      const std::optional<RunRecord> text = readRunRecord(e, name, problem);
      if (!text && problem.empty()) continue;  // settled by another run meanwhile
      if (!problem.empty()) {
        const std::string owner = recordOwner(e.path);
        error_ = problem +
                 ". A bank file run that stopped before it was done leaves a file of that name: "
                 "check that " +
                 rt::quotedValue(name) +
                 " holds that run's checks once, have the file removed (by its owner" +
                 (owner.empty() ? std::string() : ", " + owner) +
                 ", or an administrator), and write the bank file again.";
        return false;
      }
      if (!writtenBefore_ && appendInPlace(*text, target_) == appended) {
        writtenBefore_ = true;
        record_ = e.path;
        continue;
      }
      (void)rt::removeCheckedFile(e.path);
    }
    if (writtenBefore_) return true;
  }

  rt::WholeFileWriter file(target_, rt::WholeFileOptions(kTempPrefix, ".writing").asOutput());
  auto fail = [&](int err) {
    error_ = file.reason(err ? err : EIO);
    return false;
  };
  if (const int err = file.open()) return fail(err);
  uintmax_t size = 0;
  if (mode_ == Mode::Append) {
    if (const int err = file.copyExisting(size)) return fail(err);
  }
  file.write(appended);
  if (file.flush() != 0) return fail(file.error());
  if (recorded) {
    // A new name nobody could foresee, made exclusively: never a file another user put there.
    const NewRunRecord made = newRunRecord(name, size + appended.size(), appended);
    const fs::path record = folder / made.name;
    std::string why;
    if (rt::writeFileWhole(
            record, made.text,
            rt::WholeFileOptions(kTempPrefix, ".writing").keepExisting().withNewMode(0600),
            &why) != 0) {
      error_ = why;
      return false;
    }
    record_ = record;
  }
  if (const int err = file.commit()) {
    done();
    return fail(err);
  }
  return true;
}

void BankFileOutput::done() {
  if (record_.empty()) return;
  const rt::CheckedPath record = rt::CheckedPath::resolve(record_, rt::CheckedPath::Last::KeepLink);
  // Flushed, so that a run after a power loss does not take these lines for a killed run's.
  if (record.removeEntry() == 0) (void)record.syncFolder();
  record_.clear();
}

std::string bankFileNameProblem(const std::string& name, std::string_view ending) {
  if (std::string problem = rt::fileNameProblem(name); !problem.empty()) return problem;
  const std::string written = rt::clip(name) + std::string(ending);
  if (rt::namesOwnFile(written))
    return "The file name " + rt::quotedValue(written) +
           " is kept for the program's own files (the data file, a lock, record, temporary or "
           "settings file)";
  return {};
}

bool isAcceptableBankFileName(const std::string& name, std::string_view ending) {
  return bankFileNameProblem(name, ending).empty();
}

}  // namespace quindle
