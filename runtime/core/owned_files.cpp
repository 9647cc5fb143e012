#include "runtime/core/owned_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace rt {
namespace {

bool processEnded(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string ownedTempPrefix(std::string_view prefix) {
  return std::string(prefix) + std::to_string(::getpid()) + "-";
}

std::vector<OwnedEntry> ownedEntries(const std::filesystem::path& folder, std::string_view prefix) {
  std::error_code ec;
  std::vector<OwnedEntry> entries;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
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

}  // namespace rt
