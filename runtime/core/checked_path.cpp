#include "runtime/core/checked_path.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "runtime/core/shared_folder.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// The kernel's own limit of links followed in one lookup.
constexpr int kMaxLinks = 40;

std::vector<std::string> partsOf(const fs::path& path) {
  std::vector<std::string> parts;
  for (const fs::path& part : path.relative_path()) {
    std::string text = part.string();
    if (!text.empty() && text != ".") parts.push_back(std::move(text));
  }
  return parts;
}

int openFolder(const char* path) {
  return ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

bool trustedOwner(uid_t owner) {
  return owner == ::geteuid() || owner == 0;
}

CheckedPath::CheckedPath(CheckedPath&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      folderPath_(std::move(other.folderPath_)),
      name_(std::move(other.name_)),
      error_(std::exchange(other.error_, 0)),
      problem_(std::move(other.problem_)) {}

CheckedPath& CheckedPath::operator=(CheckedPath&& other) noexcept {
  if (this != &other) {
    if (folder_ >= 0) ::close(folder_);
    folder_ = std::exchange(other.folder_, -1);
    folderPath_ = std::move(other.folderPath_);
    name_ = std::move(other.name_);
    error_ = std::exchange(other.error_, 0);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

CheckedPath::~CheckedPath() {
  if (folder_ >= 0) ::close(folder_);
}

CheckedPath CheckedPath::resolve(const fs::path& path, Last last) {
  CheckedPath result;
  const bool wantsFile = last == Last::FollowLink || last == Last::KeepLink;
  int dir = openFolder(path.is_absolute() ? "/" : ".");
  fs::path dirPath = path.is_absolute() ? fs::path("/") : fs::path();
  auto fail = [&](int error, std::string problem = {}) {
    if (dir >= 0) ::close(dir);
    result.folder_ = -1;
    result.error_ = error;
    result.problem_ = std::move(problem);
    return std::move(result);
  };
  if (dir < 0) return fail(errno);
  const std::vector<std::string> given = partsOf(path);
  std::deque<std::string> todo(given.begin(), given.end());
  int links = 0;
  while (!todo.empty()) {
    const std::string part = std::move(todo.front());
    todo.pop_front();
    const bool lastPart = todo.empty();
    if (part == "..") {
      const int up = ::openat(dir, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (up < 0) return fail(errno);
      ::close(dir);
      dir = up;
      const bool lexical = dirPath.empty() || dirPath.filename() == "..";
      dirPath = lexical ? dirPath / ".." : dirPath.parent_path();
      if (lastPart && wantsFile) return fail(EISDIR);
      continue;
    }
    if (lastPart && last == Last::KeepLink) {
      result.name_ = part;
      break;
    }
    const int fd = ::openat(dir, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      if (error == ENOENT && lastPart && wantsFile) {  // a file still to be made
        result.name_ = part;
        break;
      }
      if (error == ENOENT && last == Last::MakeFolders) {
        if (::mkdirat(dir, part.c_str(), 0777) != 0 && errno != EEXIST)
          return fail(errno,
                      (dirPath / part).string() + " cannot be made: " + std::strerror(errno));
        shareMadeFolder(dir, part.c_str());
        todo.push_front(part);  // looked at again: another user may have put a link there
        continue;
      }
      return fail(error);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int error = errno;
      ::close(fd);
      return fail(error);
    }
    if (S_ISLNK(st.st_mode)) {
      char target[PATH_MAX];
      const ssize_t n = trustedOwner(st.st_uid) && ++links <= kMaxLinks
                            ? ::readlinkat(fd, "", target, sizeof target)
                            : -1;
      const int error = errno;
      ::close(fd);
      if (!trustedOwner(st.st_uid))
        return fail(EACCES, (dirPath / part).string() + " is a symbolic link made by another user");
      if (links > kMaxLinks) return fail(ELOOP);
      if (n < 0) return fail(error);
      const fs::path next(std::string(target, static_cast<size_t>(n)));
      const std::vector<std::string> more = partsOf(next);
      todo.insert(todo.begin(), more.begin(), more.end());
      if (next.is_absolute()) {
        ::close(dir);
        dir = openFolder("/");
        if (dir < 0) return fail(errno);
        dirPath = "/";
      }
      if (more.empty() && lastPart && wantsFile) return fail(EISDIR);  // a link to "/" or "."
      continue;
    }
    if (lastPart && wantsFile) {
      ::close(fd);
      result.name_ = part;
      break;
    }
    if (!S_ISDIR(st.st_mode)) {
      ::close(fd);
      return fail(ENOTDIR);
    }
    ::close(dir);
    dir = fd;
    dirPath /= part;
  }
  if (wantsFile && result.name_.empty()) return fail(EISDIR);
  result.folder_ = dir;
  result.folderPath_ = dirPath;
  return result;
}

std::string CheckedPath::reason() const {
  if (!problem_.empty()) return problem_;
  return std::strerror(error_ != 0 ? error_ : EIO);
}

fs::path CheckedPath::path() const {
  return name_.empty() ? folderPath_ : folderPath_ / name_;
}

std::optional<struct stat> CheckedPath::entry() const {
  struct stat st {};
  if (folder_ < 0) {
    errno = error_ != 0 ? error_ : EBADF;
    return std::nullopt;
  }
  if (::fstatat(folder_, name_.empty() ? "." : name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  return st;
}

void CheckedPath::refuse(int error, const std::string& why) {
  error_ = error;
  problem_ = path().string() + " " + why;
}

int CheckedPath::openForReading(bool thisUsersOnly) {
  if (!ok()) return -1;
  const int fd = ::openat(folder_, name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP)
      refuse(EACCES, "is a symbolic link, not a plain file");
    else
      error_ = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error_ = errno;
  } else if (!S_ISREG(st.st_mode)) {
    refuse(EINVAL, "is not a plain file");
  } else if (thisUsersOnly && st.st_uid != ::geteuid()) {
    refuse(EACCES, "belongs to another user");
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

std::optional<std::string> CheckedPath::readAll(size_t limit, bool thisUsersOnly) {
  const int fd = openForReading(thisUsersOnly);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = errno;
      break;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > limit) {
      refuse(EFBIG, "is larger than " + std::to_string(limit) + " bytes");
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok()) return std::nullopt;
  return bytes;
}

std::optional<std::string> readCheckedFile(const fs::path& path, size_t limit, bool thisUsersOnly,
                                           std::string* reason) {
  CheckedPath file = CheckedPath::resolve(path, CheckedPath::Last::FollowLink);
  std::optional<std::string> bytes = file.readAll(limit, thisUsersOnly);
  if (!bytes && reason) *reason = file.reason();
  return bytes;
}

}  // namespace rt
