#include "runtime/core/file_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "runtime/core/owned_files.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

std::atomic<FileStepObserver>& observer() {
  static std::atomic<FileStepObserver> o{nullptr};
  return o;
}

constexpr size_t kBufferSize = 64 * 1024;

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

int writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

// Whether an existing file may be replaced: 0 when it does not exist or this user may write it.
// On 0 `mode` receives the permission bits the replacing file gets.
int checkReplaceable(const fs::path& target, mode_t newMode, mode_t& mode) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    mode = newMode;
    return 0;
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) return EACCES;
  mode = st.st_mode & 07777;
  return 0;
}

// Gives `from` the name `to` unless a file holds it already (EEXIST). The kernel's own
// no-replace rename where the file system has it; else a hard link; else the name is first taken
// by an empty file created exclusively and then replaced.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::close(fd);
  if (::rename(from.c_str(), to.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    return error;
  }
  return 0;
}

}  // namespace

void setFileStepObserver(FileStepObserver o) {
  observer().store(o);
}

void reportFileStep(FileStep step, const fs::path& path) {
  if (FileStepObserver o = observer().load()) o(step, path);
}

int syncFolder(const fs::path& folder) {
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  // Some file systems cannot flush a folder (EINVAL): there the rename is as durable as it gets.
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  if (error == 0) reportFileStep(FileStep::FolderSynced, dir);
  return error;
}

fs::path linkTarget(const fs::path& path) {
  fs::path p = path;
  for (int links = 0; links < 40; ++links) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) break;
    p = next.is_absolute() ? next : folderOf(p) / next;
  }
  return p;
}

WholeFileWriter::WholeFileWriter(fs::path target, WholeFileOptions options)
    : target_(std::move(target)), options_(std::move(options)) {
  if (options_.replace) target_ = linkTarget(target_);
}

WholeFileWriter::~WholeFileWriter() {
  abandon();
}

int WholeFileWriter::open() {
  abandon();
  error_ = 0;
  complete_ = false;
  const fs::path folder = folderOf(target_);
  // Temporary files of writers that were killed before their rename.
  removeLeftoversOfEndedProcesses(folder, options_.tempPrefix);
  mode_ = options_.newMode;
  if (options_.replace) {
    if (const int err = checkReplaceable(target_, options_.newMode, mode_)) return err;
  }
  std::string pattern =
      (folder / (ownedTempPrefix(options_.tempPrefix) + "XXXXXX" + options_.tempSuffix)).string();
  const int fd =
      ::mkostemps(pattern.data(), static_cast<int>(options_.tempSuffix.size()), O_CLOEXEC);
  if (fd < 0) return errno;
  fd_ = fd;
  temp_ = pattern;
  reportFileStep(FileStep::TempCreated, temp_);
  if (::fchmod(fd_, mode_) != 0) {
    const int error = errno;
    abandon();
    return error;
  }
  buffer_.reserve(kBufferSize);
  return 0;
}

bool WholeFileWriter::write(std::string_view bytes) {
  if (fd_ < 0 && error_ == 0) error_ = EBADF;
  if (error_ != 0) return false;
  if (buffer_.size() + bytes.size() > kBufferSize && flush() != 0) return false;
  if (bytes.size() >= kBufferSize) {
    error_ = writeAll(fd_, bytes.data(), bytes.size());
  } else {
    buffer_.append(bytes);
  }
  return error_ == 0;
}

int WholeFileWriter::flush() {
  if (error_ == 0 && !buffer_.empty()) {
    error_ = fd_ < 0 ? EBADF : writeAll(fd_, buffer_.data(), buffer_.size());
  }
  buffer_.clear();
  return error_;
}

// On the disk before it gets its name: a crash never leaves a short file under the name.
int WholeFileWriter::complete() {
  if (complete_) return 0;
  if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
  if (flush() != 0) return error_;
  if (::fsync(fd_) != 0) return error_ = errno;
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return error_ = errno;
  complete_ = true;
  reportFileStep(FileStep::TempComplete, temp_);
  return 0;
}

int WholeFileWriter::place(const fs::path& name) {
  if (const int err = complete()) {
    abandon();
    return err;
  }
  if (options_.replace) {
    if (std::rename(temp_.c_str(), name.c_str()) != 0) {
      const int error = errno;
      abandon();
      return error;
    }
  } else if (const int err = renameNoReplace(temp_, name)) {
    if (err != EEXIST) abandon();  // a taken name leaves the write open for another
    return err;
  }
  temp_.clear();
  reportFileStep(FileStep::Renamed, name);
  // A folder that cannot be flushed does not undo the rename: the file is complete under its
  // name, and reporting it as not written would only make the user write (or append) it again.
  syncFolder(folderOf(name));
  return 0;
}

int WholeFileWriter::commit() {
  return place(target_);
}

int WholeFileWriter::commitAs(const fs::path& name) {
  return place(name);
}

void WholeFileWriter::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  complete_ = false;
}

int writeFileWhole(const fs::path& target, std::string_view bytes,
                   const WholeFileOptions& options) {
  WholeFileWriter file(target, options);
  if (const int err = file.open()) return err;
  file.write(bytes);
  return file.commit();
}

int moveFile(const fs::path& from, const fs::path& to, bool replace) {
  if (replace) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return errno;
  } else if (const int err = renameNoReplace(from, to)) {
    return err;
  }
  reportFileStep(FileStep::Renamed, to);
  syncFolder(folderOf(to));
  if (folderOf(from) != folderOf(to)) syncFolder(folderOf(from));
  return 0;
}

}  // namespace rt
