#include "runtime/core/file_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace rt {

namespace {

std::atomic<FileStepObserver>& observer() {
  static std::atomic<FileStepObserver> o{nullptr};
  return o;
}

}  // namespace

void setFileStepObserver(FileStepObserver o) {
  observer().store(o);
}

void reportFileStep(FileStep step, const std::filesystem::path& path) {
  if (FileStepObserver o = observer().load()) o(step, path);
}

int syncFolder(const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  // Some file systems cannot flush a folder (EINVAL): there the rename is as durable as it gets.
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  if (error == 0) reportFileStep(FileStep::FolderSynced, dir);
  return error;
}

int renameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return errno;
  reportFileStep(FileStep::Renamed, to);
  syncFolder(to.parent_path());
  return 0;
}

int checkReplaceable(const std::filesystem::path& target, mode_t& mode) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    mode = 0644;
    return 0;
  }
  if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) return EACCES;
  mode = st.st_mode & 07777;
  return 0;
}

}  // namespace rt
