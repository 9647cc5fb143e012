#include "runtime/report/leftovers.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>
#include <vector>

namespace rt::report {
namespace {

bool processEnded(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string ownedTempPrefix(std::string_view prefix) {
  return std::string(prefix) + std::to_string(::getpid()) + "-";
}

int removeLeftoversOfEndedProcesses(const std::filesystem::path& folder, std::string_view prefix) {
  std::error_code ec;
  std::vector<std::filesystem::path> ended;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    long pid = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [next, err] = std::from_chars(first, last, pid);
    if (err != std::errc() || next == first || next == last || *next != '-') continue;
    if (processEnded(pid)) ended.push_back(it->path());
  }
  int removed = 0;
  for (const auto& path : ended) {
    std::error_code ignored;
    if (std::filesystem::remove_all(path, ignored) > 0) ++removed;
  }
  return removed;
}

}  // namespace rt::report
