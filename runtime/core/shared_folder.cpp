#include "runtime/core/shared_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace rt {

std::optional<gid_t> sharedFolderGroup(const std::filesystem::path& folder) {
  struct stat dir {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0 || (dir.st_mode & S_IWGRP) == 0)
    return std::nullopt;
  return dir.st_gid;
}

mode_t sharedFileMode(const std::filesystem::path& folder, mode_t mode) {
  if ((mode & S_IRGRP) != 0 && sharedFolderGroup(folder)) return mode | S_IWGRP;
  return mode;
}

int shareNewFile(int fd, const std::filesystem::path& folder, mode_t mode) {
  const std::optional<gid_t> group = sharedFolderGroup(folder);
  struct stat own {};
  if (group && ::fstat(fd, &own) == 0 && own.st_gid != *group)
    (void)!::fchown(fd, static_cast<uid_t>(-1), *group);
  return ::fchmod(fd, sharedFileMode(folder, mode)) == 0 ? 0 : errno;
}

std::string folderWriteProblem(const std::filesystem::path& folder) {
  const std::string name = folder.empty() ? "." : folder.string();
  if (::faccessat(AT_FDCWD, name.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return {};
  return std::strerror(errno);
}

void createFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    throw std::runtime_error("the folder " + folder.string() +
                             " cannot be created: " + ec.message());
}

}  // namespace rt
