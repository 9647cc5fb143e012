#include "quindle/bankfiles/bank_file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "runtime/core/file_commit.h"
#include "runtime/core/owned_files.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace fs = std::filesystem;

namespace {

// Temporary files: ".qev-bank-<owner>-XXXXXX.writing" beside the target.
constexpr const char* kTempPrefix = ".qev-bank-";
// What an append added, until its run is done: ".qev-bankrun-<owner>-<name>" beside the target,
// holding the size of the file after the append on its first line, then the lines appended.
constexpr const char* kRecordPrefix = ".qev-bankrun-";

std::optional<std::string> readWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

// The lines a record holds when the file ends with them and has the size the record gives (so
// its append took the file's name); nothing when it does not.
std::optional<std::string> appendInPlace(const fs::path& record, const fs::path& target) {
  const std::optional<std::string> text = readWhole(record);
  if (!text) return std::nullopt;
  const size_t eol = text->find('\n');
  if (eol == std::string::npos) return std::nullopt;
  uintmax_t size = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + eol, size);
  if (ec != std::errc() || end != text->data() + eol) return std::nullopt;
  const std::string appended = text->substr(eol + 1);
  std::error_code error;
  if (fs::file_size(target, error) != size || error || appended.size() > size) return std::nullopt;
  std::ifstream in(target, std::ios::binary);
  std::string tail(appended.size(), '\0');
  in.seekg(static_cast<std::streamoff>(size - appended.size()));
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (!in || tail != appended) return std::nullopt;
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
    // again; any other record is over.
    for (const rt::OwnedEntry& e : rt::ownedEntries(folder, kRecordPrefix)) {
      if (!e.ended || e.rest != name) continue;
      if (!writtenBefore_ && appendInPlace(e.path, target_) == appended) {
        writtenBefore_ = true;
        record_ = e.path;
        continue;
      }
      std::error_code ignored;
      fs::remove(e.path, ignored);
    }
    if (writtenBefore_) return true;
  }

  auto fail = [&](int err) {
    error_ = std::strerror(err ? err : EIO);
    return false;
  };
  rt::WholeFileWriter file(target_, rt::WholeFileOptions(kTempPrefix, ".writing"));
  if (const int err = file.open()) return fail(err);
  uintmax_t size = 0;
  std::error_code ec;
  if (mode_ == Mode::Append && fs::exists(file.target(), ec)) {
    std::ifstream in(file.target(), std::ios::binary);
    if (!in) return fail(errno);
    char buffer[65536];
    while (in) {
      in.read(buffer, sizeof buffer);
      size += static_cast<uintmax_t>(in.gcount());
      file.write({buffer, static_cast<size_t>(in.gcount())});
    }
    if (in.bad()) return fail(EIO);
  }
  file.write(appended);
  if (file.flush() != 0) return fail(file.error());
  if (recorded) {
    const fs::path record = folder / (rt::ownedTempPrefix(kRecordPrefix) + name);
    const std::string text = std::to_string(size + appended.size()) + "\n" + appended;
    if (const int err =
            rt::writeFileWhole(record, text, rt::WholeFileOptions(kTempPrefix, ".writing")))
      return fail(err);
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
  std::error_code ignored;
  fs::remove(record_, ignored);
  // Flushed, so that a run after a power loss does not take these lines for a killed run's.
  const int folder = ::open(record_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  record_.clear();
}

bool isAcceptableBankFileName(const std::string& name) {
  std::string clipped = rt::clip(name);
  if (clipped.empty() || clipped == "." || clipped == "..") return false;
  if (clipped.find('/') != std::string::npos || clipped.find('\\') != std::string::npos ||
      clipped.find("..") != std::string::npos || clipped.find(':') != std::string::npos)
    return false;
  std::string lowered = rt::lower(clipped);
  if (lowered.rfind("qevdata", 0) == 0) return false;  // the database, its journal, WAL and lock
  auto endsWith = [&](std::string_view suffix) {
    return lowered.size() >= suffix.size() &&
           lowered.compare(lowered.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  // ".qev-" starts the names of the system's temporary files and reservation marks.
  if (lowered.rfind(".qev-", 0) == 0) return false;
  return !endsWith(".ini") && !endsWith(".lock") && !endsWith(".writing");
}

}  // namespace quindle
