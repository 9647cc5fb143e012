#include "runtime/report/csv_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/core/file_commit.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/report/leftovers.h"

namespace rt::report {

namespace {

// Temporary files: ".qev-csv-<pid>-XXXXXX.part" beside the target.
constexpr const char* kTempPrefix = ".qev-csv-";

}  // namespace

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

bool CsvFile::open(const std::string& named) {
  std::string path = named;
  struct stat st {};
  if (::stat(named.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      // A device or pipe is written in place: there is no file to replace.
      file_ = FileHandle(::open(named.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
      path_.clear();
      complete_ = true;
      return static_cast<bool>(file_);
    }
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(named, ec);
    if (!ec) path = real.string();  // through a link: the file it names is replaced, not the link
  }
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  removeLeftoversOfEndedProcesses(folder, kTempPrefix);
  if (checkReplaceable(path, mode_) != 0) return false;
  std::string pattern = (folder / (ownedTempPrefix(kTempPrefix) + "XXXXXX.part")).string();
  FileHandle fd(::mkostemps(pattern.data(), 5, O_CLOEXEC));
  if (!fd) return false;
  ::fchmod(fd.fd(), mode_);
  file_ = std::move(fd);
  path_ = path;
  tempPath_ = pattern;
  complete_ = true;
  reportFileStep(FileStep::TempCreated, tempPath_);
  return true;
}

void CsvFile::abandon() {
  file_.close();
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
}

bool CsvFile::create(std::string_view windowsPath) {
  abandon();
  shownPath_ = std::string(windowsPath);
  std::string path = Paths::resolve(windowsPath).string();
  while (true) {
    if (open(path)) return true;
    int answer = message("Unable to create: " + shownPath_ + "||Do you want to retry?",
                         "File Creation Error!", Icon::Exclamation, Button::Yes | Button::No);
    if (answer != Button::Yes) return false;
  }
}

bool CsvFile::writeLine(std::string_view line) {
  std::string bytes(line);
  bytes += "\r\n";
  ssize_t written = file_ ? ::write(file_.fd(), bytes.data(), bytes.size()) : -1;
  if (written == static_cast<ssize_t>(bytes.size())) return true;
  complete_ = false;
  message("Unable to write to file: " + shownPath_ + " !", "Output Error!", Icon::Exclamation,
          Button::Ok);
  return false;
}

bool CsvFile::close() {
  if (!file_) return true;
  if (tempPath_.empty()) {  // written in place
    if (file_.close()) return true;
    message("Unable to write to file: " + shownPath_ + " !", "Output Error!", Icon::Exclamation,
            Button::Ok);
    return false;
  }
  // A file with a line missing is not put in place: the one there before is kept.
  bool ok = complete_ && ::fsync(file_.fd()) == 0;
  ok = file_.close() && ok;
  if (ok) reportFileStep(FileStep::TempComplete, tempPath_);
  if (ok && renameDurably(tempPath_, path_) == 0) {
    tempPath_.clear();
    return true;
  }
  abandon();
  if (complete_)  // a short line was reported already
    message("Unable to write to file: " + shownPath_ + " !", "Output Error!", Icon::Exclamation,
            Button::Ok);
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
