#include "runtime/report/leftovers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace rt::report {
namespace {

constexpr const char* kReservedPrefix = ".qev-reserved-";

// The marks this process made, by the reserved name: their names hold a random part.
struct Mark {
  pid_t pid = 0;
  std::filesystem::path path;
};
std::map<std::string, Mark>& marks() {
  static std::map<std::string, Mark> made;
  return made;
}
std::mutex& marksMutex() {
  static std::mutex m;
  return m;
}

// An empty regular file: what a reservation looks like until a report is written into it.
bool isEmptyFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

}  // namespace

bool markReservation(const std::filesystem::path& reserved, int folder) {
  const std::string mark = ownedTempPrefix(kReservedPrefix) + reserved.filename().string();
  const int fd =
      ::openat(folder, mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  std::lock_guard lock(marksMutex());
  marks()[reserved.string()] = {::getpid(), reserved.parent_path() / mark};
  return true;
}

void releaseReservation(const std::filesystem::path& reserved) {
  std::filesystem::path mark;
  {
    std::lock_guard lock(marksMutex());
    const auto found = marks().find(reserved.string());
    if (found == marks().end()) return;
    if (found->second.pid == ::getpid()) mark = found->second.path;  // not a parent's, after fork
    marks().erase(found);
  }
  std::error_code ignored;
  if (!mark.empty()) std::filesystem::remove(mark, ignored);
}

int removeReservationsOfEndedProcesses(const std::filesystem::path& folder) {
  const std::vector<OwnedEntry> marks = ownedEntries(folder, kReservedPrefix);
  std::set<std::string> held;  // names reserved by running processes
  for (const OwnedEntry& mark : marks)
    if (!mark.ended) held.insert(mark.rest);
  int removed = 0;
  for (const OwnedEntry& mark : marks) {
    const std::filesystem::path reserved = folder / mark.rest;
    std::error_code ignored;
    if (mark.ended) {
      // Only an empty file is a reservation: a written report is never removed.
      if (!held.count(mark.rest) && isEmptyFile(reserved) &&
          std::filesystem::remove(reserved, ignored))
        ++removed;
      std::filesystem::remove(mark.path, ignored);
    } else if (mark.mine && !isEmptyFile(reserved)) {
      std::filesystem::remove(mark.path,
                              ignored);  // written or given up: the mark has done its work
    }
  }
  removeLeftoversOfEndedProcesses(folder, kPdfTempPrefix);
  return removed;
}

}  // namespace rt::report
