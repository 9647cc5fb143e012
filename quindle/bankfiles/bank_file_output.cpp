#include "quindle/bankfiles/bank_file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "runtime/core/strings.h"

namespace quindle {

namespace {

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
  std::filesystem::path temp = target_;
  temp += "." + std::to_string(::getpid()) + ".writing";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = std::strerror(errno);
    return false;
  }
  auto fail = [&](int err) {
    error_ = std::strerror(err ? err : EIO);
    ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  };
  if (mode_ == Mode::Append && std::filesystem::exists(target_)) {
    std::ifstream in(target_, std::ios::binary);
    if (!in) return fail(errno);
    char buffer[65536];
    while (in) {
      in.read(buffer, sizeof buffer);
      if (in.gcount() > 0 && !writeAll(fd, buffer, static_cast<size_t>(in.gcount()))) return fail(errno);
    }
    if (in.bad()) return fail(EIO);
  }
  for (const std::string& line : lines_) {
    std::string out = line + "\r\n";
    if (!writeAll(fd, out.data(), out.size())) return fail(errno);
  }
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    int err = errno;
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    error_ = std::strerror(err);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, target_, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    error_ = ec.message();
    return false;
  }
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
  return !endsWith(".ini") && !endsWith(".lock") && !endsWith(".writing");
}

}  // namespace quindle
