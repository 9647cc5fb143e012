#include "runtime/report/csv_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"

namespace rt::report {

FileHandle& FileHandle::operator=(FileHandle&& o) noexcept {
  if (this != &o) {
    close();
    fd_ = o.release();
  }
  return *this;
}

int FileHandle::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

bool FileHandle::close() {
  if (fd_ < 0) return true;
  int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

FileHandle createExclusive(const std::string& path) {
  return FileHandle(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
}

bool CsvFile::create(std::string_view windowsPath) {
  shownPath_ = std::string(windowsPath);
  std::string path = Paths::resolve(windowsPath).string();
  while (true) {
    file_ = FileHandle(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file_) return true;
    int answer = message("Unable to create: " + shownPath_ + "||Do you want to retry?", "File Creation Error!",
                         Icon::Exclamation, Button::Yes | Button::No);
    if (answer != Button::Yes) return false;
  }
}

bool CsvFile::writeLine(std::string_view line) {
  std::string bytes(line);
  bytes += "\r\n";
  ssize_t written = file_ ? ::write(file_.fd(), bytes.data(), bytes.size()) : -1;
  if (written == static_cast<ssize_t>(bytes.size())) return true;
  message("Unable to write to file: " + shownPath_ + " !", "Output Error!", Icon::Exclamation, Button::Ok);
  return false;
}

bool CsvFile::close() {
  if (!file_) return true;
  if (file_.close()) return true;
  message("Unable to write to file: " + shownPath_ + " !", "Output Error!", Icon::Exclamation, Button::Ok);
  return false;
}

bool writeCsvFile(std::string_view windowsPath, const std::vector<std::string>& lines) {
  CsvFile csv;
  if (!csv.create(windowsPath)) return false;
  bool ok = true;
  for (const std::string& line : lines) ok = csv.writeLine(line) && ok;
  return csv.close() && ok;
}

}  // namespace rt::report
