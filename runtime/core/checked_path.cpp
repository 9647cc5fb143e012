#include "runtime/core/checked_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <stdexcept>
#include <system_error>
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

UniqueFd openFolder(const char* path) {
  return UniqueFd(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Where a resolution has got to: the folder reached (held open), its path, and the names still to
// take (a link's target goes in front of them).
struct Walk {
  UniqueFd dir;
  fs::path dirPath;
  std::deque<std::string> todo;
  int links = 0;
};

// What one name of the path came to.
struct Step {
  enum Kind { Next, Reached, Failed } kind = Next;
  int error = 0;
  std::string problem;  // a refusal naming the entry
};

Step next() {
  return {};
}
Step reached() {
  return {Step::Reached, 0, {}};
}
Step failed(int error, std::string problem = {}) {
  return {Step::Failed, error, std::move(problem)};
}

// Why a link in the folder open as `dir` may not be followed; empty when it may. Only where nobody
// else could have put the link at its name: this user's or root's link, in a folder of this user or
// root that no one else may write, or that is sticky (nobody may move another's entries there).
std::string linkRefusal(int dir, const struct stat& link) {
  if (!trustedOwner(link.st_uid)) return "is a symbolic link made by another user";
  struct stat folder {};
  if (::fstat(dir, &folder) != 0) return std::string("is a symbolic link: ") + std::strerror(errno);
  if (!entriesHeldByTrustedOwner(folder))
    return "is a symbolic link in a folder other users can write";
  return {};
}

Walk startAt(const fs::path& path) {
  Walk walk;
  walk.dir = openFolder(path.is_absolute() ? "/" : ".");
  walk.dirPath = path.is_absolute() ? fs::path("/") : fs::path();
  const std::vector<std::string> parts = partsOf(path);
  walk.todo.assign(parts.begin(), parts.end());
  return walk;
}

// "..": the folder above the one reached.
Step goUp(Walk& walk) {
  UniqueFd up(::openat(walk.dir.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!up) return failed(errno);
  walk.dir = std::move(up);
  const bool lexical = walk.dirPath.empty() || walk.dirPath.filename() == "..";
  walk.dirPath = lexical ? walk.dirPath / ".." : walk.dirPath.parent_path();
  return next();
}

// Gives the folder just made as `name` in the folder open as `parentFd` exactly 0700, which a
// umask may have narrowed. The folder is opened without following a link put in its place
// meanwhile, and changed only when it is this user's.
void keepMadeFolderPrivate(int parentFd, const char* name) {
  const UniqueFd fd(::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (fd && ::fstat(fd.get(), &st) == 0 && st.st_uid == ::geteuid())
    (void)!::fchmod(fd.get(), S_IRWXU);
}

// A missing folder of the way, made (for this user alone, or shared as its parent is); then
// looked at again, as another user may have put a link under its name meanwhile.
Step makeFolder(Walk& walk, const std::string& part, bool forUserAlone) {
  if (::mkdirat(walk.dir.get(), part.c_str(), forUserAlone ? S_IRWXU : 0777) == 0) {
    if (forUserAlone) keepMadeFolderPrivate(walk.dir.get(), part.c_str());
  } else if (errno != EEXIST) {
    return failed(errno,
                  (walk.dirPath / part).string() + " cannot be made: " + std::strerror(errno));
  }
  if (!forUserAlone) shareMadeFolder(walk.dir.get(), part.c_str());
  walk.todo.push_front(part);
  return next();
}

// A link of the way that the rule allows: its target's names go in front of the rest.
Step followLink(Walk& walk, const UniqueFd& link, const struct stat& st, const std::string& part) {
  const std::string refusal = linkRefusal(walk.dir.get(), st);
  if (!refusal.empty()) return failed(EACCES, (walk.dirPath / part).string() + " " + refusal);
  if (++walk.links > kMaxLinks) return failed(ELOOP);
  char target[PATH_MAX];
  const ssize_t n = ::readlinkat(link.get(), "", target, sizeof target);
  if (n < 0) return failed(errno);
  const fs::path to(std::string(target, static_cast<size_t>(n)));
  const std::vector<std::string> more = partsOf(to);
  walk.todo.insert(walk.todo.begin(), more.begin(), more.end());
  if (to.is_absolute()) {
    walk.dir = openFolder("/");
    if (!walk.dir) return failed(errno);
    walk.dirPath = "/";
  }
  return next();
}

// A folder of the way, entered.
Step enterFolder(Walk& walk, UniqueFd folder, const struct stat& st, const std::string& part) {
  if (!S_ISDIR(st.st_mode)) return failed(ENOTDIR);
  walk.dir = std::move(folder);
  walk.dirPath /= part;
  return next();
}

}  // namespace

bool trustedOwner(uid_t owner) {
  return owner == ::geteuid() || owner == 0;
}

bool othersMayWrite(const struct stat& entry) {
  return (entry.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool entriesHeldByTrustedOwner(const struct stat& folder) {
  return trustedOwner(folder.st_uid) &&
         (!othersMayWrite(folder) || (folder.st_mode & S_ISVTX) != 0);
}

CheckedPath CheckedPath::resolve(const fs::path& path, Last last) {
  const bool wantsFile = last == Last::FollowLink || last == Last::KeepLink;
  Walk walk = startAt(path);
  Step step = walk.dir ? next() : failed(errno);
  std::string name;  // the file's name in the folder reached
  while (step.kind == Step::Next && !walk.todo.empty()) {
    const std::string part = std::move(walk.todo.front());
    walk.todo.pop_front();
    const bool lastPart = walk.todo.empty();
    if (part == "..") {
      step = lastPart && wantsFile ? failed(EISDIR) : goUp(walk);
      continue;
    }
    if (lastPart && last == Last::KeepLink) {
      name = part;
      step = reached();
      continue;
    }
    UniqueFd entry(::openat(walk.dir.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!entry) {
      const int error = errno;
      if (error == ENOENT && lastPart && wantsFile) {  // a file still to be made
        name = part;
        step = reached();
      } else {
        const bool makes = last == Last::MakeFolders || last == Last::MakePrivateFolders;
        step = error == ENOENT && makes ? makeFolder(walk, part, last == Last::MakePrivateFolders)
                                        : failed(error);
      }
    } else if (::fstat(entry.get(), &st) != 0) {
      step = failed(errno);
    } else if (S_ISLNK(st.st_mode)) {
      step = followLink(walk, entry, st, part);
      if (step.kind == Step::Next && lastPart && wantsFile && walk.todo.empty())
        step = failed(EISDIR);  // a link to "/" or "."
    } else if (lastPart && wantsFile) {
      name = part;
      step = reached();
    } else {
      step = enterFolder(walk, std::move(entry), st, part);
    }
  }
  CheckedPath result;
  if (step.kind != Step::Failed && wantsFile && name.empty()) step = failed(EISDIR);
  if (step.kind == Step::Failed) {
    result.error_ = step.error;
    result.problem_ = std::move(step.problem);
    return result;
  }
  result.folder_ = std::move(walk.dir);
  result.folderPath_ = std::move(walk.dirPath);
  result.name_ = std::move(name);
  return result;
}

std::string CheckedPath::reason() const {
  if (!problem_.empty()) return problem_;
  return std::strerror(error_ != 0 ? error_ : EIO);
}

std::string CheckedPath::readFailure(const std::string& named) const {
  return !problem_.empty() ? problem_ : named + " cannot be read: " + reason();
}

std::string CheckedPath::folderFailure() const {
  if (problem_.find(" is a symbolic link") != std::string::npos) return problem_;
  return "its folder cannot be created (" + std::string(std::strerror(error_)) + ")";
}

fs::path CheckedPath::path() const {
  return name_.empty() ? folderPath_ : folderPath_ / name_;
}

std::optional<struct stat> CheckedPath::entry() const {
  struct stat st {};
  if (!folder_) {
    errno = error_ != 0 ? error_ : EBADF;
    return std::nullopt;
  }
  if (::fstatat(folder(), name_.empty() ? "." : name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  return st;
}

void CheckedPath::refuse(int error, const std::string& why) {
  error_ = error;
  problem_ = path().string() + " " + why;
}

UniqueFd CheckedPath::openForReading(bool thisUsersOnly) {
  if (!ok()) return UniqueFd();
  UniqueFd fd(::openat(folder(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    if (errno == ELOOP)
      refuse(EACCES, "is a symbolic link, not a plain file");
    else
      error_ = errno;
    return fd;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error_ = errno;
  } else if (!S_ISREG(st.st_mode)) {
    refuse(EINVAL, "is not a plain file");
  } else if (thisUsersOnly && st.st_uid != ::geteuid()) {
    refuse(EACCES, "belongs to another user");
  } else if (thisUsersOnly && st.st_nlink != 1) {
    refuse(EMLINK, "has more than one name (a hard link)");
  } else {
    return fd;
  }
  return UniqueFd();
}

std::optional<std::string> CheckedPath::readAll(size_t limit, bool thisUsersOnly,
                                                struct stat* opened) {
  const UniqueFd fd = openForReading(thisUsersOnly);
  if (!fd) return std::nullopt;
  if (opened && ::fstat(fd.get(), opened) != 0) {
    error_ = errno;
    return std::nullopt;
  }
  return readOpened(fd, limit);
}

std::optional<std::string> CheckedPath::readOpened(const UniqueFd& fd, size_t limit) {
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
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
  if (!ok()) return std::nullopt;
  return bytes;
}

std::vector<std::string> CheckedPath::names() const {
  return ok() ? namesInFolder(folder()) : std::vector<std::string>();
}

std::vector<std::string> namesInFolder(int folderFd) {
  std::vector<std::string> found;
  UniqueFd fd(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct CloseDir {
    void operator()(DIR* listing) const { ::closedir(listing); }
  };
  const std::unique_ptr<DIR, CloseDir> listing(fd ? ::fdopendir(fd.get()) : nullptr);
  if (!listing) return found;
  (void)fd.release();  // the listing owns it now
  while (const dirent* e = ::readdir(listing.get())) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") found.emplace_back(name);
  }
  return found;
}

int CheckedPath::removeEntry() const {
  if (!ok()) return error_;
  if (name_.empty()) return EISDIR;
  return ::unlinkat(folder(), name_.c_str(), 0) == 0 ? 0 : errno;
}

int CheckedPath::syncFolder() const {
  if (!ok()) return error_;
  const UniqueFd fd(::openat(folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return errno;
  // Some file systems cannot flush a folder (EINVAL): there the entry list is as durable as it
  // gets.
  return ::fsync(fd.get()) == 0 || errno == EINVAL ? 0 : errno;
}

std::optional<std::string> readCheckedFile(const fs::path& path, size_t limit, bool thisUsersOnly,
                                           std::string* reason) {
  CheckedPath file = CheckedPath::resolve(path, CheckedPath::Last::FollowLink);
  std::optional<std::string> bytes = file.readAll(limit, thisUsersOnly);
  if (!bytes && reason) *reason = file.reason();
  return bytes;
}

int removeCheckedFile(const fs::path& path) {
  return CheckedPath::resolve(path, CheckedPath::Last::KeepLink).removeEntry();
}

std::error_code makeFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  const CheckedPath made = CheckedPath::makeFolders(folder);
  return made.ok() ? std::error_code() : std::error_code(made.error(), std::generic_category());
}

void createFolders(const std::filesystem::path& folder) {
  const CheckedPath made = CheckedPath::makeFolders(folder);
  if (made.ok()) return;
  // A link the rule refused is named; a folder that could not be made is told by its reason.
  const bool linkRefused = made.refusal().find(" is a symbolic link") != std::string::npos;
  throw std::runtime_error("the folder " + folder.string() + " cannot be created: " +
                           (linkRefused ? made.refusal() : std::strerror(made.error())));
}

}  // namespace rt
