#include "quindle/bankfiles/bank_file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>

#include "runtime/core/checked_path.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/output_target.h"
#include "runtime/core/outside_name.h"
#include "runtime/core/owned_files.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace fs = std::filesystem;

namespace {

// Temporary files: ".qev-bank-<owner>-.writing" beside the target.
constexpr const char* kTempPrefix = ".qev-bank-";
// What an append added, until its run is done: ".qev-bankrun-<owner>-<name>" beside the target,
// holding the size of the file after the append on its first line, then the lines appended.
constexpr const char* kRecordPrefix = ".qev-bankrun-";

// A record holds the file's size and the lines a run appended: far below this for any bank file.
constexpr size_t kMaxRecordBytes = 64 * 1024 * 1024;

// The lines a record holds when the file ends with them and has the size the record gives (so
// its append took the file's name); nothing when it does not.
std::optional<std::string> appendInPlace(const std::string& text, const fs::path& target) {
  const size_t eol = text.find('\n');
  if (eol == std::string::npos) return std::nullopt;
  uintmax_t size = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + eol, size);
  if (ec != std::errc() || end != text.data() + eol) return std::nullopt;
  const std::string appended = text.substr(eol + 1);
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
    for (const rt::OwnedEntry& e : rt::ownedEntries(folder, kRecordPrefix)) {
      if (!e.ended || e.rest != name) continue;
      rt::CheckedPath record = rt::CheckedPath::resolve(e.path, rt::CheckedPath::Last::KeepLink);
      const std::optional<std::string> text = record.readAll(kMaxRecordBytes, true);
      if (!text && record.error() == ENOENT) continue;  // settled by another run meanwhile
      // A record is a file of its own: a second name of another file of this user's (made by
      // whoever may write the folder) is no record of a run, and readAll refuses it.
      const std::string problem = text ? std::string() : record.reason();
      if (!problem.empty()) {
        error_ = problem +
                 ". A bank file run that stopped before it was done leaves a file of that name: "
                 "check that " +
                 name +
                 " holds that run's checks once, have the file removed "
                 "(by its owner or an administrator), and write the bank file again.";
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
    const fs::path record = folder / (rt::ownedTempPrefix(kRecordPrefix) + name);
    const std::string text = std::to_string(size + appended.size()) + "\n" + appended;
    std::string why;
    if (rt::writeFileWhole(record, text,
                           rt::WholeFileOptions(kTempPrefix, ".writing").keepExisting(),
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

bool isAcceptableBankFileName(const std::string& name) {
  return rt::fileNameProblem(name).empty() && !rt::namesOwnFile(rt::clip(name));
}

}  // namespace quindle
