#include "runtime/report/leftovers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <set>
#include <system_error>


namespace rt::report {
namespace {

constexpr const char* kReservedPrefix = ".qev-reserved-";

bool processEnded(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::filesystem::path markOf(const std::filesystem::path& reserved) {
  return reserved.parent_path() / (ownedTempPrefix(kReservedPrefix) + reserved.filename().string());
}

// An empty regular file: what a reservation looks like until a report is written into it.
bool isEmptyFile(const std::filesystem::path& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

}  // namespace

std::string ownedTempPrefix(std::string_view prefix) {
  return std::string(prefix) + std::to_string(::getpid()) + "-";
}

std::vector<OwnedEntry> ownedEntries(const std::filesystem::path& folder, std::string_view prefix) {
  std::error_code ec;
  std::vector<OwnedEntry> entries;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    long pid = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [next, err] = std::from_chars(first, last, pid);
    if (err != std::errc() || next == first || next == last || *next != '-') continue;
    entries.push_back({it->path(), pid, std::string(next + 1, last), processEnded(pid)});
  }
  return entries;
}

int removeLeftoversOfEndedProcesses(const std::filesystem::path& folder, std::string_view prefix) {
  int removed = 0;
  for (const OwnedEntry& entry : ownedEntries(folder, prefix)) {
    if (!entry.ended) continue;
    std::error_code ignored;
    if (std::filesystem::remove_all(entry.path, ignored) > 0) ++removed;
  }
  return removed;
}

bool markReservation(const std::filesystem::path& reserved) {
  const int fd = ::open(markOf(reserved).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void releaseReservation(const std::filesystem::path& reserved) {
  std::error_code ignored;
  std::filesystem::remove(markOf(reserved), ignored);
}

int removeReservationsOfEndedProcesses(const std::filesystem::path& folder) {
  const std::vector<OwnedEntry> marks = ownedEntries(folder, kReservedPrefix);
  std::set<std::string> held;  // names reserved by running processes
  for (const OwnedEntry& mark : marks)
    if (!mark.ended) held.insert(mark.rest);
  const long self = static_cast<long>(::getpid());
  int removed = 0;
  for (const OwnedEntry& mark : marks) {
    const std::filesystem::path reserved = folder / mark.rest;
    std::error_code ignored;
    if (mark.ended) {
      // Only an empty file is a reservation: a written report is never removed.
      if (!held.count(mark.rest) && isEmptyFile(reserved) && std::filesystem::remove(reserved, ignored)) ++removed;
      std::filesystem::remove(mark.path, ignored);
    } else if (mark.pid == self && !isEmptyFile(reserved)) {
      std::filesystem::remove(mark.path, ignored);  // written or given up: the mark has done its work
    }
  }
  removeLeftoversOfEndedProcesses(folder, kPdfTempPrefix);
  return removed;
}

}  // namespace rt::report
