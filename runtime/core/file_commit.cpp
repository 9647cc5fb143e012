#include "runtime/core/file_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/core/output_target.h"
#include "runtime/core/owned_files.h"
#include "runtime/core/shared_folder.h"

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

// Gives `from` the name `to` unless a file holds it already (EEXIST). The kernel's own
// no-replace rename where the file system has it; else a hard link; else the name is first taken
// by an empty file created exclusively and then replaced.
int renameNoReplace(int fromDir, const char* from, int toDir, const char* to) {
  if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::linkat(fromDir, from, toDir, to, 0) == 0) {
    ::unlinkat(fromDir, from, 0);
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  if (!UniqueFd(::openat(toDir, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)))
    return errno;
  if (::renameat(fromDir, from, toDir, to) != 0) {
    const int error = errno;
    ::unlinkat(toDir, to, 0);
    return error;
  }
  return 0;
}

// Flushes the entry list of the folder `where` holds (shown as `path`) and reports the step.
int syncFolderOf(const CheckedPath& where, const fs::path& path) {
  const int error = where.syncFolder();
  if (error == 0) reportFileStep(FileStep::FolderSynced, path.empty() ? fs::path(".") : path);
  return error;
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
  return syncFolderOf(CheckedPath::resolve(dir, CheckedPath::Last::Folder), dir);
}

WholeFileWriter::WholeFileWriter(fs::path target, WholeFileOptions options)
    : target_(std::move(target)),
      options_(std::move(options)),
      where_(CheckedPath::resolve(target_, options_.replace ? CheckedPath::Last::FollowLink
                                                            : CheckedPath::Last::KeepLink)) {
  if (where_.ok()) target_ = where_.path();
}

WholeFileWriter::~WholeFileWriter() {
  abandon();
}

int WholeFileWriter::refuse(int error, const std::string& why) {
  refusal_ = target_.string() + " " + why;
  return error;
}

std::string WholeFileWriter::reason(int error) const {
  return refusal_.empty() ? std::string(std::strerror(error != 0 ? error : EIO)) : refusal_;
}

int WholeFileWriter::open() {
  abandon();
  error_ = 0;
  complete_ = false;
  refusal_.clear();
  if (!where_.ok()) {
    refusal_ = where_.refusal();
    return where_.error();
  }
  if (options_.output) {
    refusal_ = outputTargetRefusal(where_.folder(), where_.name(), where_.path());
    if (!refusal_.empty()) return EPERM;
  }
  const int folder = where_.folder();
  // Temporary files of writers that were killed before their rename, in the folder held open.
  removeLeftoversIn(where_, options_.tempPrefix);
  mode_ = sharedFileModeAt(folder, options_.newMode);
  if (options_.replace) {
    if (const std::optional<struct stat> st = where_.entry()) {
      if (S_ISDIR(st->st_mode)) return EISDIR;
      if (!S_ISREG(st->st_mode)) return refuse(EINVAL, "is not a plain file");
      if ((st->st_mode & 0222) == 0 || ::faccessat(folder, where_.name().c_str(), W_OK, 0) != 0)
        return EACCES;
    } else if (errno != ENOENT) {
      return errno;
    }
  }
  // A name of its own that nobody could foresee, made here and nowhere a link leads.
  for (int attempt = 0; !fd_; ++attempt) {
    tempName_ = ownedTempPrefix(options_.tempPrefix) + options_.tempSuffix;
    fd_.reset(::openat(folder, tempName_.c_str(),
                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd_ && (errno != EEXIST || attempt == 10)) {
      tempName_.clear();
      return errno;
    }
  }
  temp_ = where_.folderPath() / tempName_;
  reportFileStep(FileStep::TempCreated, temp_);
  if (::fchmod(fd_.get(), mode_) != 0) {
    const int error = errno;
    abandon();
    return error;
  }
  buffer_.reserve(kBufferSize);
  return 0;
}

int WholeFileWriter::refuseTooLarge() {
  return refuse(EFBIG, "is larger than " + std::to_string(kMaxCopiedBytes / (1024 * 1024)) +
                           " MiB, more than a file added to is copied; nothing was written");
}

int WholeFileWriter::copyExisting(uintmax_t& copied) {
  copied = 0;
  if (!fd_) return error_ != 0 ? error_ : EBADF;
  const UniqueFd in(::openat(where_.folder(), where_.name().c_str(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!in) {
    if (errno == ENOENT) return 0;
    return errno == ELOOP ? refuse(EINVAL, "is not a plain file") : errno;
  }
  struct stat st {};
  int error = ::fstat(in.get(), &st) != 0 ? errno : 0;
  if (error == 0 && !S_ISREG(st.st_mode)) error = refuse(EINVAL, "is not a plain file");
  if (error == 0 && static_cast<uintmax_t>(st.st_size) > kMaxCopiedBytes) error = refuseTooLarge();
  char bytes[65536];
  while (error == 0) {
    const ssize_t n = ::read(in.get(), bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    copied += static_cast<uintmax_t>(n);
    if (copied > kMaxCopiedBytes) {
      error = refuseTooLarge();
      break;
    }
    if (!write({bytes, static_cast<size_t>(n)})) error = error_;
  }
  return error;
}

bool WholeFileWriter::write(std::string_view bytes) {
  if (!fd_ && error_ == 0) error_ = EBADF;
  if (error_ != 0) return false;
  if (buffer_.size() + bytes.size() > kBufferSize && flush() != 0) return false;
  if (bytes.size() >= kBufferSize) {
    error_ = writeAll(fd_.get(), bytes.data(), bytes.size());
  } else {
    buffer_.append(bytes);
  }
  return error_ == 0;
}

int WholeFileWriter::flush() {
  if (error_ == 0 && !buffer_.empty()) {
    error_ = !fd_ ? EBADF : writeAll(fd_.get(), buffer_.data(), buffer_.size());
  }
  buffer_.clear();
  return error_;
}

// On the disk before it gets its name: a crash never leaves a short file under the name.
int WholeFileWriter::complete() {
  if (complete_) return 0;
  if (!fd_) return error_ != 0 ? error_ : EBADF;
  if (flush() != 0) return error_;
  if (::fsync(fd_.get()) != 0) return error_ = errno;
  if (!fd_.close()) return error_ = errno;
  complete_ = true;
  reportFileStep(FileStep::TempComplete, temp_);
  return 0;
}

int WholeFileWriter::place(const std::string& name) {
  if (const int err = complete()) {
    abandon();
    return err;
  }
  const int folder = where_.folder();
  if (options_.expected) {
    // Only over the file this writer was given, or where the name is free: never over (or
    // through) what another user put in its place.
    struct stat st {};
    const bool there = ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if ((there || errno != ENOENT) &&
        (!there || !S_ISREG(st.st_mode) ||
         FileIdentity{static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino)} != *options_.expected)) {
      const int err = refuse(ESTALE, "was replaced by another file");
      abandon();
      return err;
    }
  }
  if (options_.replace) {
    if (::renameat(folder, tempName_.c_str(), folder, name.c_str()) != 0) {
      const int error = errno;
      abandon();
      return error;
    }
  } else if (const int err = renameNoReplace(folder, tempName_.c_str(), folder, name.c_str())) {
    if (err != EEXIST) abandon();  // a taken name leaves the write open for another
    return err;
  }
  temp_.clear();
  tempName_.clear();
  reportFileStep(FileStep::Renamed, where_.folderPath() / name);
  // A folder that cannot be flushed does not undo the rename: the file is complete under its
  // name, and reporting it as not written would only make the user write (or append) it again.
  syncFolderOf(where_, where_.folderPath());
  return 0;
}

int WholeFileWriter::commit() {
  return place(where_.name());
}

int WholeFileWriter::commitAs(const fs::path& name) {
  return place(name.filename().string());
}

void WholeFileWriter::abandon() {
  fd_.reset();
  buffer_.clear();
  if (!tempName_.empty()) ::unlinkat(where_.folder(), tempName_.c_str(), 0);
  temp_.clear();
  tempName_.clear();
  complete_ = false;
}

int writeFileWhole(const fs::path& target, std::string_view bytes, const WholeFileOptions& options,
                   std::string* reason) {
  WholeFileWriter file(target, options);
  int err = file.open();
  if (err == 0) {
    file.write(bytes);
    err = file.commit();
  }
  if (err != 0 && reason) *reason = file.reason(err);
  return err;
}

int moveFile(const fs::path& from, const fs::path& to, bool replace) {
  // Both names in their folders resolved under the link rule, each held open for the rename.
  const CheckedPath source = CheckedPath::resolve(from, CheckedPath::Last::KeepLink);
  if (!source.ok()) return source.error();
  const CheckedPath target = CheckedPath::resolve(to, CheckedPath::Last::KeepLink);
  if (!target.ok()) return target.error();
  if (replace) {
    if (::renameat(source.folder(), source.name().c_str(), target.folder(),
                   target.name().c_str()) != 0)
      return errno;
  } else if (const int err = renameNoReplace(source.folder(), source.name().c_str(),
                                             target.folder(), target.name().c_str())) {
    return err;
  }
  reportFileStep(FileStep::Renamed, to);
  syncFolderOf(target, folderOf(to));
  if (folderOf(from) != folderOf(to)) syncFolderOf(source, folderOf(from));
  return 0;
}

}  // namespace rt
