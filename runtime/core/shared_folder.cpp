#include "runtime/core/shared_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/core/unique_fd.h"

namespace rt {

std::optional<gid_t> sharedFolderGroupAt(int folderFd) {
  struct stat dir {};
  if (::fstat(folderFd, &dir) != 0 || (dir.st_mode & S_IWGRP) == 0) return std::nullopt;
  return dir.st_gid;
}

mode_t sharedFileModeAt(int folderFd, mode_t mode) {
  if ((mode & S_IRGRP) != 0 && sharedFolderGroupAt(folderFd)) return mode | S_IWGRP;
  return mode;
}

int shareNewFile(int fd, int folderFd, mode_t mode) {
  const std::optional<gid_t> group = sharedFolderGroupAt(folderFd);
  struct stat own {};
  if (group && ::fstat(fd, &own) == 0 && own.st_gid != *group)
    (void)!::fchown(fd, static_cast<uid_t>(-1), *group);
  return ::fchmod(fd, sharedFileModeAt(folderFd, mode)) == 0 ? 0 : errno;
}

std::string folderWriteProblem(const std::filesystem::path& folder) {
  const std::string name = folder.empty() ? "." : folder.string();
  if (::faccessat(AT_FDCWD, name.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return {};
  return std::strerror(errno);
}

void shareMadeFolder(int parentFd, const char* name) {
  struct stat up {};
  if (::fstat(parentFd, &up) != 0 || (up.st_mode & S_IWGRP) == 0) return;
  const UniqueFd fd(::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return;
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && st.st_uid == ::geteuid()) {
    if (st.st_gid != up.st_gid) (void)!::fchown(fd.get(), static_cast<uid_t>(-1), up.st_gid);
    (void)!::fchmod(fd.get(), (st.st_mode & 07777) | S_IRGRP | S_IWGRP | S_IXGRP);
  }
}

}  // namespace rt
