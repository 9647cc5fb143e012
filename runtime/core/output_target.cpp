#include "runtime/core/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>
#include <vector>

#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/core/user_settings_folder.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the folder is one that holds the program's own files.
bool holdsOwnFiles(const struct stat& folder) {
  std::vector<fs::path> folders = {Paths::dataFolder(),
                                   Paths::programFolder(),
                                   Paths::settingsFolder(),
                                   Paths::currentFolder(),
                                   Paths::underData("REPORTS\\RPTINI"),
                                   Paths::underData("SETTINGS")};
  // The user's settings folder under every name it goes by (the default one too, which a run
  // with XDG_CONFIG_HOME pointing elsewhere does not read, but a later one does).
  for (fs::path& f : userSettingsFolders()) folders.push_back(std::move(f));
  for (const fs::path& f : folders) {
    struct stat st {};
    if (::stat(f.c_str(), &st) == 0 && sameFile(st, folder)) return true;
  }
  return false;
}

// Whether the entry is the data file or a file SQLite keeps beside it.
bool isDataFile(const struct stat& entry) {
  const std::string data = (Paths::dataFolder() / kDataFileName).string();
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    struct stat st {};
    if (::stat((data + suffix).c_str(), &st) == 0 && sameFile(st, entry)) return true;
  }
  return false;
}

// Whether the lower-case `name` is the data file's or one SQLite keeps beside it: its journal,
// write-ahead log and shared memory, and a super-journal ("-mj" and hex digits). A name that only
// starts as the data file's ("qevdata_2024.csv", "qevdata.sqlite-wal.txt") is none of them.
bool isDataFileName(std::string_view name) {
  const std::string data = lower(kDataFileName);
  if (!startsWith(name, data)) return false;
  const std::string_view rest = name.substr(data.size());
  if (rest.empty() || rest == "-wal" || rest == "-shm" || rest == "-journal") return true;
  return rest.size() > 3 && startsWith(rest, "-mj") &&
         rest.find_first_not_of("0123456789abcdef", 3) == std::string_view::npos;
}

}  // namespace

bool namesOwnFile(std::string_view name) {
  const std::string lowered = lower(name);
  if (startsWith(lowered, ".qev-") || isDataFileName(lowered)) return true;
  for (const char* end : {".ini", ".lck", ".lock", ".writing", ".part"})
    if (endsWith(lowered, end)) return true;
  return false;
}

std::string outputTargetRefusal(int folderFd, const std::string& name, const fs::path& shown) {
  const std::string refused =
      shown.string() +
      " is one of the program's own files (the data file, a lock, record, temporary or settings "
      "file): no output may replace it";
  struct stat folder {};
  if (::fstat(folderFd, &folder) != 0) return {};  // the writer reports what fails next
  if (namesOwnFile(name) && holdsOwnFiles(folder)) return refused;
  struct stat entry {};
  if (::fstatat(folderFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && isDataFile(entry))
    return refused;
  return {};
}

}  // namespace rt
