#include "runtime/data/second_name_check.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string_view>
#include <utility>

#include "runtime/core/unique_fd.h"
#include "runtime/data/database_files.h"

namespace rt {
namespace {

using OpenCall = int (*)(const char*, int, int);

OpenCall systemOpen = nullptr;  // the unix layer's own, set once before the checked one is in
thread_local std::string refusal;

constexpr std::string_view kSuffixes[] = {"-wal", "-shm", "-journal"};

// The data file's name when `name` is one of the files SQLite keeps beside it; empty otherwise.
std::string_view dataFileOf(std::string_view name) {
  for (std::string_view suffix : kSuffixes)
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
      return name.substr(0, name.size() - suffix.size());
  return {};
}

// Why the file open as `fd` at `name` is no file of its own beside `dataFile`; empty when it is.
// The file is told by its own name: it lies beside the data file.
std::string problemOf(int fd, const char* name, const std::string& dataFile) {
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return {};
  const std::string file = "the file " + nameInFolder(name);
  if (!S_ISREG(opened.st_mode)) return file + " beside it is not a plain file";
  if (opened.st_nlink != 1) return file + " beside it has more than one name (a hard link)";
  struct stat data {};
  if (::stat(dataFile.c_str(), &data) == 0 && data.st_dev == opened.st_dev &&
      data.st_ino == opened.st_ino)
    return file + " beside it is the data file itself";
  return {};
}

int checkedOpen(const char* name, int flags, int mode) {
  UniqueFd fd(systemOpen(name, flags, mode));  // handed to SQLite unless it is refused
  if (!fd || !name) return fd.release();
  const std::string_view dataFile = dataFileOf(name);
  if (dataFile.empty()) return fd.release();
  std::string problem = problemOf(fd.get(), name, std::string(dataFile));
  if (problem.empty()) return fd.release();
  fd.close();
  refusal = std::move(problem);
  errno = EPERM;
  return -1;
}

}  // namespace

void installSecondNameCheck() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    sqlite3_vfs* unixLayer = sqlite3_vfs_find(nullptr);
    if (!unixLayer || unixLayer->iVersion < 3 || !unixLayer->xSetSystemCall) return;
    systemOpen = reinterpret_cast<OpenCall>(unixLayer->xGetSystemCall(unixLayer, "open"));
    if (!systemOpen) return;
    unixLayer->xSetSystemCall(unixLayer, "open",
                              reinterpret_cast<sqlite3_syscall_ptr>(&checkedOpen));
  });
}

std::string takeSecondNameRefusal() {
  return std::exchange(refusal, {});
}

}  // namespace rt
