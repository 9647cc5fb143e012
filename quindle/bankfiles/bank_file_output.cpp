#include "quindle/bankfiles/bank_file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "runtime/core/file_commit.h"
#include "runtime/core/owned_files.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

// Temporary files: ".qev-bank-<pid>-XXXXXX.writing" beside the target.
constexpr const char* kTempPrefix = ".qev-bank-";

// Writes all of `data` to `fd`; false on a short or failed write.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

BankFileOutput::BankFileOutput(std::filesystem::path target, Mode mode)
    : target_(std::move(target)), mode_(mode) {}

bool BankFileOutput::commit() {
  error_.clear();
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  // Temporary files of runs that were killed before their rename are removed here.
  rt::removeLeftoversOfEndedProcesses(folder, kTempPrefix);
  // The rename would replace a file the user may not write whatever its mode: refused instead, as
  // appending to it would be; a file that is replaced keeps its mode.
  mode_t mode = 0644;
  if (int err = rt::checkReplaceable(target_, mode)) {
    error_ = std::strerror(err);
    return false;
  }
  std::string pattern = (folder / (rt::ownedTempPrefix(kTempPrefix) + "XXXXXX.writing")).string();
  int fd = ::mkostemps(pattern.data(), 8, O_CLOEXEC);
  if (fd < 0) {
    error_ = std::strerror(errno);
    return false;
  }
  const std::filesystem::path temp = pattern;
  rt::reportFileStep(rt::FileStep::TempCreated, temp);
  auto fail = [&](int err) {
    error_ = std::strerror(err ? err : EIO);
    if (fd >= 0) ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  };
  if (::fchmod(fd, mode) != 0) return fail(errno);
  if (mode_ == Mode::Append && std::filesystem::exists(target_)) {
    std::ifstream in(target_, std::ios::binary);
    if (!in) return fail(errno);
    char buffer[65536];
    while (in) {
      in.read(buffer, sizeof buffer);
      if (in.gcount() > 0 && !writeAll(fd, buffer, static_cast<size_t>(in.gcount())))
        return fail(errno);
    }
    if (in.bad()) return fail(EIO);
  }
  for (const std::string& line : lines_) {
    std::string out = line + "\r\n";
    if (!writeAll(fd, out.data(), out.size())) return fail(errno);
  }
  if (::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  rt::reportFileStep(rt::FileStep::TempComplete, temp);
  if (int err = rt::renameDurably(temp, target_)) return fail(err);
  return true;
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
