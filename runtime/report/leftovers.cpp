#include "runtime/report/leftovers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "runtime/core/checked_path.h"
#include "runtime/core/unique_fd.h"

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

// The entry `name` of the folder open as `dir`, not followed; nullopt when there is none.
std::optional<struct stat> entryAt(int dir, const std::string& name) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

// An empty regular file: what a reservation looks like until a report is written into it.
bool isEmptyFile(const std::optional<struct stat>& st) {
  return st && S_ISREG(st->st_mode) && st->st_size == 0;
}

}  // namespace

bool markReservation(const std::filesystem::path& reserved, int folder) {
  const std::string mark = ownedTempPrefix(kReservedPrefix) + reserved.filename().string();
  const UniqueFd made(
      ::openat(folder, mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!made) return false;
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
  if (!mark.empty()) (void)removeCheckedFile(mark);
}

int removeReservationsOfEndedProcesses(const CheckedPath& folder) {
  if (!folder.ok()) return 0;
  const int dir = folder.folder();
  const std::vector<OwnedEntry> marks = ownedEntriesIn(folder, kReservedPrefix, folder.path());
  std::set<std::string> held;  // names reserved by running processes
  for (const OwnedEntry& mark : marks)
    if (!mark.ended) held.insert(mark.rest);
  int removed = 0;
  for (const OwnedEntry& mark : marks) {
    const std::string markName = mark.path.filename().string();
    const std::optional<struct stat> markEntry = entryAt(dir, markName);
    const std::optional<struct stat> reserved = entryAt(dir, mark.rest);
    if (mark.ended) {
      // Only an empty file is a reservation (a written report is never removed), and only one of
      // the mark's own owner: a mark names a process, not a user, so anybody may forge one.
      if (!held.count(mark.rest) && isEmptyFile(reserved) && markEntry &&
          markEntry->st_uid == reserved->st_uid && ::unlinkat(dir, mark.rest.c_str(), 0) == 0)
        ++removed;
      ::unlinkat(dir, markName.c_str(), 0);
    } else if (mark.mine && !isEmptyFile(reserved)) {
      ::unlinkat(dir, markName.c_str(), 0);  // written or given up: the mark has done its work
    }
  }
  removeLeftoversIn(folder, kPdfTempPrefix);
  return removed;
}

int removeReservationsOfEndedProcesses(const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  return removeReservationsOfEndedProcesses(CheckedPath::resolve(dir, CheckedPath::Last::Folder));
}

}  // namespace rt::report
