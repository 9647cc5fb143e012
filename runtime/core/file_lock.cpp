#include "runtime/core/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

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

// True while the name `where` holds in its folder (not followed) gives the file open as `fd`.
bool namesFile(const CheckedPath& where, int fd) {
  struct stat named {};
  struct stat open {};
  return where.ok() &&
         ::fstatat(where.folder(), where.name().c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// One try at the lock file, and how it ended.
struct LockTry {
  enum class Outcome { Locked, Busy, Again, Failed } outcome = Outcome::Failed;
  UniqueFd fd;            // Locked and Busy: the lock file
  bool writable = false;  // Locked: the holder record may be written through fd
  std::string why;        // Failed: what follows the lock file's name in the problem
};

LockTry failed(const std::string& why) {
  LockTry t;
  t.why = why;
  return t;
}
LockTry again() {
  LockTry t;
  t.outcome = LockTry::Outcome::Again;
  return t;
}

// Opens the lock file `where` names: made here when missing, never through a link; otherwise
// opened for writing where permitted and for reading where not (the lock needs no more).
LockTry openLockFile(const CheckedPath& where) {
  const int dir = where.folder();
  const char* const at = where.name().c_str();
  LockTry t;
  t.fd.reset(::openat(dir, at, O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0644));
  t.writable = static_cast<bool>(t.fd);
  if (t.fd) {
    // Every user of a shared folder may write the holder record; others may read it.
    (void)shareNewFile(t.fd.get(), dir, 0644);
    return t;
  }
  const int createError = errno;
  if (createError == EEXIST || createError == EACCES || createError == EPERM ||
      createError == EROFS) {
    t.fd.reset(::openat(dir, at, O_RDWR | kOpenFlags));
    t.writable = static_cast<bool>(t.fd);
    if (!t.fd && (errno == EACCES || errno == EPERM || errno == EROFS))
      t.fd.reset(::openat(dir, at, O_RDONLY | kOpenFlags));
    if (t.fd) return t;
    if (errno == ENOENT) {
      if (createError == EEXIST) return again();  // removed between the two opens
      errno = createError;                        // missing, and it may not be made here
    }
  }
  if (errno == ELOOP) return failed(" is a symbolic link, not a plain file");
  return failed(" cannot be created or opened (" + std::string(std::strerror(errno)) + ")");
}

// Why the file open as `fd` is no lock file of its own; empty when it is.
std::string lockFileProblem(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return " is not a plain file";
  if (st.st_nlink > 1) return " has more than one name (a hard link)";
  return {};
}

// Opens, checks and locks the lock file `where` names, once.
LockTry lockOnce(const CheckedPath& where) {
  LockTry t = openLockFile(where);
  if (!t.fd) return t;
  if (const std::string problem = lockFileProblem(t.fd.get()); !problem.empty())
    return failed(problem);
  // flock belongs to this open file: a second open in the same process is refused like another
  // process, unlike fcntl locks.
  const bool locked = ::flock(t.fd.get(), LOCK_EX | LOCK_NB) == 0;
  const int lockError = errno;
  // The name must still give the file just locked: one removed or replaced meanwhile is no longer
  // the lock file the next holder opens, so the lock is tried on the new one.
  if (!namesFile(where, t.fd.get())) return again();
  if (locked) {
    t.outcome = LockTry::Outcome::Locked;
  } else if (lockError == EWOULDBLOCK) {
    t.outcome = LockTry::Outcome::Busy;
  } else {
    return failed(" cannot be locked (" + std::string(std::strerror(lockError)) + ")");
  }
  return t;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& file, std::string_view holder)
    : file_(file), record_(makeRecord(holder)) {
  acquire();
}

FileLock::~FileLock() {
  if (!fd_) return;
  // The record names a holder that is leaving: the next one refused must not be told it holds.
  if (writable_ && namesFile(where_, fd_.get()) && isRecord(readContent(fd_.get())))
    (void)!::ftruncate(fd_.get(), 0);
  // Letting the descriptor go releases the lock.
}

void FileLock::acquire() {
  const std::string name = "the lock file " + file_.string();
  auto unavailable = [&](const std::string& why) {
    state_ = State::Unavailable;
    problem_ = name + why;
  };
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // In its folder resolved under the link rule, held open for the opens and the checks later.
    where_ = CheckedPath::resolve(file_, CheckedPath::Last::KeepLink);
    if (!where_.ok())
      return unavailable(where_.refusal().empty()
                             ? " cannot be created or opened (" + where_.reason() + ")"
                             : " cannot be used: " + where_.refusal());
    LockTry t = lockOnce(where_);
    switch (t.outcome) {
      case LockTry::Outcome::Again:
        continue;
      case LockTry::Outcome::Failed:
        return unavailable(t.why);
      case LockTry::Outcome::Busy:
        state_ = State::Busy;
        holder_ = recordHolder(readContent(t.fd.get()));
        return;
      case LockTry::Outcome::Locked:
        return hold(std::move(t.fd), t.writable);
    }
  }
  unavailable(" was removed or replaced each time it was locked");
}

void FileLock::hold(UniqueFd fd, bool writable) {
  fd_ = std::move(fd);
  state_ = State::Held;
  holder_.clear();
  problem_.clear();
  writable_ = writable;
  writeRecord();
}

// Who holds the lock is a courtesy for the message of the one refused: a failed write changes
// nothing about the lock. Only an empty file or an earlier holder record is ever rewritten.
void FileLock::writeRecord() {
  struct stat st {};
  const int fd = fd_.get();
  if (!writable_ || ::fstat(fd, &st) != 0 || (st.st_size != 0 && !isRecord(readContent(fd)))) {
    writable_ = false;
    return;
  }
  if (!record_.empty() &&
      ::pwrite(fd, record_.data(), record_.size(), 0) != static_cast<ssize_t>(record_.size()))
    return;
  (void)!::ftruncate(fd, static_cast<off_t>(record_.size()));
}

bool FileLock::stillHeld() {
  if (state_ != State::Held) return false;
  if (namesFile(where_, fd_.get())) return true;
  // The file locked has lost its name: it holds nothing for anyone now, so it is let go and the
  // lock taken on the file the name gives now, unless another holder got there first.
  fd_.reset();
  writable_ = false;
  acquire();
  return state_ == State::Held;
}

}  // namespace rt
