#include "runtime/core/owned_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

#include "runtime/core/checked_path.h"
#include "runtime/core/unique_fd.h"

namespace rt {
namespace {

constexpr size_t kMachineDigits = 16;

// The first line of a small file, without its line end; empty when it cannot be read.
std::string firstLine(const char* path) {
  const UniqueFd fd(::open(path, O_RDONLY | O_CLOEXEC));
  if (!fd) return {};
  char buf[256];
  const ssize_t n = ::read(fd.get(), buf, sizeof buf);
  if (n <= 0) return {};
  std::string line(buf, static_cast<size_t>(n));
  return line.substr(0, line.find('\n'));
}

std::string linkTarget(const char* path) {
  char buf[256];
  const ssize_t n = ::readlink(path, buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// What /proc/<pid>/stat tells of a process: its state letter (field 3) and start time (field 22).
struct ProcessStat {
  char state = '?';
  unsigned long long start = 0;
};

// nullopt with errno set when the file cannot be read or parsed (errno EINVAL then).
std::optional<ProcessStat> readProcessStat(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return std::nullopt;
  char buf[1024];
  const ssize_t n = ::read(fd.get(), buf, sizeof buf);
  if (n <= 0) {
    if (n == 0) errno = EINVAL;
    return std::nullopt;
  }
  const std::string_view text(buf, static_cast<size_t>(n));
  // The command name (field 2) is in parentheses and may itself hold blanks and parentheses.
  size_t at = text.rfind(')');
  ProcessStat stat;
  for (int field = 3; at != std::string_view::npos && field <= 22; ++field) {
    const size_t begin = text.find_first_not_of(' ', at + 1);
    if (begin == std::string_view::npos) break;
    const size_t end = std::min(text.find(' ', begin), text.size());
    const std::string_view value = text.substr(begin, end - begin);
    if (field == 3) stat.state = value.front();
    if (field == 22) {
      auto [next, err] = std::from_chars(value.data(), value.data() + value.size(), stat.start);
      if (err == std::errc() && next == value.data() + value.size()) return stat;
      break;
    }
    at = end;
  }
  errno = EINVAL;
  return std::nullopt;
}

std::string hashHex(std::string_view text) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  static const char digits[] = "0123456789abcdef";
  std::string out(kMachineDigits, '0');
  for (size_t i = kMachineDigits; i-- > 0; h >>= 4) out[i] = digits[h & 15];
  return out;
}

// This process as its temporary names record it.
struct Owner {
  long pid = 0;
  std::string machine;  // hash of host name, boot id and pid namespace
  unsigned long long start = 0;
  // Whether other processes of this machine can be judged: the boot id and the pid namespace were
  // read, and /proc shows this process (a /proc of another pid namespace would show others).
  bool judges = false;
};

Owner readOwner() {
  Owner owner;
  owner.pid = static_cast<long>(::getpid());
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  const std::string boot = firstLine("/proc/sys/kernel/random/boot_id");
  const std::string pidNamespace = linkTarget("/proc/self/ns/pid");
  owner.machine = hashHex(std::string(host) + '\n' + boot + '\n' + pidNamespace);
  const std::optional<ProcessStat> self = readProcessStat("/proc/self/stat");
  if (self) owner.start = self->start;
  owner.judges = !boot.empty() && !pidNamespace.empty() && self &&
                 linkTarget("/proc/self") == std::to_string(owner.pid);
  return owner;
}

// Read again in a child after fork (a new pid and start time); one copy per thread, so a fork
// never meets a lock another thread held.
const Owner& thisProcess() {
  thread_local Owner owner;
  if (owner.pid != static_cast<long>(::getpid())) owner = readOwner();
  return owner;
}

bool processEnded(const Owner& self, std::string_view machine, long pid, unsigned long long start) {
  if (!self.judges || machine != self.machine || pid <= 0) return false;
  if (pid == self.pid) return start != self.start;  // the pid is ours now: its earlier owner ended
  if (const std::optional<ProcessStat> stat =
          readProcessStat("/proc/" + std::to_string(pid) + "/stat"))
    return stat->state == 'Z' || stat->state == 'X' || stat->start != start;
  if (errno != ENOENT && errno != ESRCH) return false;
  // Gone from /proc; a process hidden from this user there (hidepid) still answers kill().
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// "<machine>.<pid>.<start>.<random>-<rest>" after the prefix (".<random>" may be missing).
bool parseOwned(std::string_view name, std::string_view& machine, long& pid,
                unsigned long long& start, std::string_view& random, std::string_view& rest) {
  if (name.size() <= kMachineDigits || name[kMachineDigits] != '.') return false;
  machine = name.substr(0, kMachineDigits);
  if (machine.find_first_not_of("0123456789abcdef") != std::string_view::npos) return false;
  const char* last = name.data() + name.size();
  const char* first = name.data() + kMachineDigits + 1;
  auto [afterPid, pidErr] = std::from_chars(first, last, pid);
  if (pidErr != std::errc() || afterPid == first || afterPid == last || *afterPid != '.')
    return false;
  first = afterPid + 1;
  auto [afterStart, startErr] = std::from_chars(first, last, start);
  if (startErr != std::errc() || afterStart == first || afterStart == last) return false;
  if (*afterStart == '.') {
    first = afterStart + 1;
    afterStart = std::find(first, last, '-');
    random = std::string_view(first, static_cast<size_t>(afterStart - first));
    if (random.empty() || random.find_first_not_of("0123456789abcdef") != std::string_view::npos)
      return false;
  }
  if (afterStart == last || *afterStart != '-') return false;
  rest = std::string_view(afterStart + 1, static_cast<size_t>(last - afterStart - 1));
  return true;
}

// Whether another process holds an flock on the entry `name` of the folder open as `dir`. Only
// files and folders are ours to remove: anything else under such a name counts as held.
bool held(int dir, const char* name, UniqueFd& lock) {
  struct stat st {};
  if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return true;
  lock.reset(::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!lock) return errno != EACCES;  // unreadable to this user: nobody's lock can be seen
  return ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0;
}

// Removes `name` of the folder `dir`, a folder with everything in it, never following a link: a
// link goes as the link it is, and each folder is opened from the one above it (O_NOFOLLOW).
bool removeAt(int dir, const char* name, int depth) {
  if (::unlinkat(dir, name, 0) == 0) return true;
  if ((errno != EISDIR && errno != EPERM) || depth > 32) return false;
  {
    const UniqueFd folder(::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return false;
    for (const std::string& n : namesInFolder(folder.get()))
      removeAt(folder.get(), n.c_str(), depth + 1);
  }
  return ::unlinkat(dir, name, AT_REMOVEDIR) == 0;
}

}  // namespace

std::string randomName() {
  unsigned char bytes[8] = {};
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  if (got < sizeof bytes) {  // a kernel without getrandom(): its random device
    const UniqueFd fd(::open("/dev/urandom", O_RDONLY | O_CLOEXEC));
    if (!fd || ::read(fd.get(), bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes))
      throw std::system_error(errno, std::generic_category(), "no random source");
  }
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string ownedTempPrefix(std::string_view prefix) {
  const Owner& self = thisProcess();
  return std::string(prefix) + self.machine + '.' + std::to_string(self.pid) + '.' +
         std::to_string(self.start) + '.' + randomName() + '-';
}

std::vector<OwnedEntry> ownedEntriesIn(const CheckedPath& folder, std::string_view prefix,
                                       const std::filesystem::path& shownAs) {
  std::vector<OwnedEntry> entries;
  if (!folder.ok()) return entries;
  const Owner& self = thisProcess();
  for (const std::string& name : folder.names()) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string_view machine, random, rest;
    long pid = 0;
    unsigned long long start = 0;
    if (!parseOwned(std::string_view(name).substr(prefix.size()), machine, pid, start, random,
                    rest))
      continue;
    OwnedEntry entry{shownAs / name, pid, std::string(rest), std::string(random)};
    entry.mine = machine == self.machine && pid == self.pid && start == self.start;
    entry.ended = !entry.mine && processEnded(self, machine, pid, start);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<OwnedEntry> ownedEntries(const std::filesystem::path& folder, std::string_view prefix) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  return ownedEntriesIn(CheckedPath::resolve(dir, CheckedPath::Last::Folder), prefix, folder);
}

int removeLeftoversIn(const CheckedPath& folder, std::string_view prefix) {
  int removed = 0;
  for (const OwnedEntry& entry : ownedEntriesIn(folder, prefix, folder.path())) {
    if (!entry.ended) continue;
    const std::string name = entry.path.filename().string();
    UniqueFd lock;
    if (!held(folder.folder(), name.c_str(), lock) && removeAt(folder.folder(), name.c_str(), 0))
      ++removed;
  }
  return removed;
}

int removeLeftoversOfEndedProcesses(const std::filesystem::path& folder, std::string_view prefix) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  return removeLeftoversIn(CheckedPath::resolve(dir, CheckedPath::Last::Folder), prefix);
}

bool removeTree(const std::filesystem::path& path) {
  const CheckedPath where = CheckedPath::resolve(path, CheckedPath::Last::KeepLink);
  return where.ok() && removeAt(where.folder(), where.name().c_str(), 0);
}

}  // namespace rt
