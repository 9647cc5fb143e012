#include "runtime/core/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "runtime/core/checked_path.h"
#include "runtime/core/shared_folder.h"

namespace rt {

namespace {

// A holder record: a first line with this prefix, the holder's process and machine, and a second
// line saying who holds the lock. Anything else in a lock file is someone else's content and is
// never overwritten.
constexpr std::string_view kRecordPrefix = "qev-lock-holder ";
constexpr std::size_t kMaxRecord = 512;
// How often a lock file that is removed or replaced under the one locking it is tried again.
constexpr int kAttempts = 8;

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string hostName() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return {};
  return host;
}

// The file's first bytes, up to one more than a holder record may hold.
std::string readContent(int fd) {
  char text[kMaxRecord + 1];
  const ssize_t n = ::pread(fd, text, sizeof text, 0);
  return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
}

bool isRecord(const std::string& content) {
  return content.size() <= kMaxRecord &&
         content.compare(0, kRecordPrefix.size(), kRecordPrefix) == 0 &&
         content.find('\0') == std::string::npos;
}

// Who a holder record names; empty for anything else, and for the record of a process of this
// machine that has ended (a killed holder leaves its record, and the next holder may not have
// written its own yet).
std::string recordHolder(const std::string& content) {
  if (!isRecord(content)) return {};
  const std::size_t firstEnd = content.find('\n');
  if (firstEnd == std::string::npos) return {};
  const std::string first = content.substr(kRecordPrefix.size(), firstEnd - kRecordPrefix.size());
  const std::size_t blank = first.find(' ');
  if (blank != std::string::npos && first.substr(blank + 1) == hostName()) {
    const long pid = std::strtol(first.c_str(), nullptr, 10);
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) return {};
  }
  const std::size_t end = content.find('\n', firstEnd + 1);
  return content.substr(firstEnd + 1, end == std::string::npos ? end : end - firstEnd - 1);
}

std::string makeRecord(std::string_view holder) {
  if (holder.empty()) return {};
  std::string record = std::string(kRecordPrefix) + std::to_string(::getpid()) + " " + hostName();
  record = record.substr(0, kMaxRecord / 2) + "\n";
  for (const char c : holder.substr(0, kMaxRecord - record.size() - 1))
    record += c == '\n' || c == '\r' || c == '\0' ? ' ' : c;
  return record + '\n';
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True while `path` (not followed) names the file open as `fd`.
bool namesFile(const std::filesystem::path& path, int fd) {
  struct stat named {};
  struct stat open {};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && sameFile(named, open);
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& file, std::string_view holder)
    : file_(file), record_(makeRecord(holder)) {
  acquire();
}

FileLock::~FileLock() {
  if (fd_ < 0) return;
  // The record names a holder that is leaving: the next one refused must not be told it holds.
  if (writable_ && namesFile(file_, fd_) && isRecord(readContent(fd_))) (void)!::ftruncate(fd_, 0);
  ::close(fd_);  // closing releases the lock
}

void FileLock::acquire() {
  const std::string name = "the lock file " + file_.string();
  auto unavailable = [&](const std::string& why) {
    state_ = State::Unavailable;
    problem_ = name + why;
  };
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // In its folder resolved under the link rule, held open for the opens below.
    const CheckedPath where = CheckedPath::resolve(file_, CheckedPath::Last::KeepLink);
    if (!where.ok())
      return unavailable(where.refusal().empty()
                             ? " cannot be created or opened (" + where.reason() + ")"
                             : " cannot be used: " + where.refusal());
    const int dir = where.folder();
    const char* const at = where.name().c_str();
    // Made here when missing, never through a link; otherwise opened for writing where permitted
    // and for reading where not (the lock needs no more).
    int fd = ::openat(dir, at, O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0644);
    bool writable = fd >= 0;
    if (fd >= 0) {
      // Every user of a shared folder may write the holder record; others may read it.
      (void)shareNewFile(fd, where.folderPath().empty() ? "." : where.folderPath(), 0644);
    } else if (const int createError = errno; createError == EEXIST || createError == EACCES ||
                                              createError == EPERM || createError == EROFS) {
      fd = ::openat(dir, at, O_RDWR | kOpenFlags);
      writable = fd >= 0;
      if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::openat(dir, at, O_RDONLY | kOpenFlags);
      if (fd < 0 && errno == ENOENT) {
        if (createError == EEXIST) continue;  // removed between the two opens
        errno = createError;                  // missing, and it may not be made here
      }
    }
    if (fd < 0) {
      if (errno == ELOOP) return unavailable(" is a symbolic link, not a plain file");
      return unavailable(" cannot be created or opened (" + std::string(std::strerror(errno)) +
                         ")");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return unavailable(" is not a plain file");
    }
    if (st.st_nlink > 1) {
      ::close(fd);
      return unavailable(" has more than one name (a hard link)");
    }
    // flock belongs to this open file: a second open in the same process is refused like another
    // process, unlike fcntl locks.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const int lockError = errno;
    // The name must still give the file just locked: one removed or replaced meanwhile is no
    // longer the lock file the next holder opens, so the lock is tried on the new one.
    if (!namesFile(file_, fd)) {
      ::close(fd);
      continue;
    }
    if (!locked) {
      if (lockError == EWOULDBLOCK) {
        state_ = State::Busy;
        holder_ = recordHolder(readContent(fd));
        ::close(fd);
        return;
      }
      ::close(fd);
      return unavailable(" cannot be locked (" + std::string(std::strerror(lockError)) + ")");
    }
    fd_ = fd;
    state_ = State::Held;
    holder_.clear();
    problem_.clear();
    writable_ = writable;
    writeRecord();
    return;
  }
  unavailable(" was removed or replaced each time it was locked");
}

// Who holds the lock is a courtesy for the message of the one refused: a failed write changes
// nothing about the lock. Only an empty file or an earlier holder record is ever rewritten.
void FileLock::writeRecord() {
  struct stat st {};
  if (!writable_ || ::fstat(fd_, &st) != 0 || (st.st_size != 0 && !isRecord(readContent(fd_)))) {
    writable_ = false;
    return;
  }
  if (!record_.empty() &&
      ::pwrite(fd_, record_.data(), record_.size(), 0) != static_cast<ssize_t>(record_.size()))
    return;
  (void)!::ftruncate(fd_, static_cast<off_t>(record_.size()));
}

bool FileLock::stillHeld() {
  if (state_ != State::Held) return false;
  if (namesFile(file_, fd_)) return true;
  // The file locked has lost its name: it holds nothing for anyone now, so it is let go and the
  // lock taken on the file the name gives now, unless another holder got there first.
  ::close(fd_);
  fd_ = -1;
  writable_ = false;
  acquire();
  return state_ == State::Held;
}

}  // namespace rt
