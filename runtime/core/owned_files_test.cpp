// Temporary files named after their owner: those of ended processes of this machine (gone, a
// zombie, or their pid now another process's) are recognised and removed; those of running
// processes, of other machines, held by an flock, or without an owner in their name are left
// alone; an INI write tidies its folder so.
#include "runtime/core/owned_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "runtime/core/ini_file.h"
#include "runtime/core/unique_fd.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = ".qev-ini-";

// A child process that has told its owned prefix; it ends when told to (or at once).
class Child {
 public:
  explicit Child(bool endAtOnce) {
    int told[2] = {-1, -1}, end[2] = {-1, -1};
    if (::pipe(told) != 0 || ::pipe(end) != 0) ADD_FAILURE() << "no pipe";
    UniqueFd toldIn(told[0]), toldOut(told[1]), endIn(end[0]);
    end_.reset(end[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
      end_.reset();
      const std::string prefix = ownedTempPrefix(kPrefix) + "\n";
      (void)!::write(toldOut.get(), prefix.data(), prefix.size());
      char c;
      if (!endAtOnce) (void)!::read(endIn.get(), &c, 1);
      ::_exit(0);
    }
    toldOut.reset();
    endIn.reset();
    char c;
    while (::read(toldIn.get(), &c, 1) == 1 && c != '\n') prefix_ += c;
  }
  ~Child() {
    end();
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& prefix() const { return prefix_; }
  long pid() const { return pid_; }
  void end() { end_.reset(); }
  // Waits until the child has ended, leaving it a zombie (not reaped).
  void waitEndedUnreaped() {
    end();
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
  }
  void reap() {
    end();
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  UniqueFd end_;
  std::string prefix_;
};

// "<prefix><machine>.<pid>.<start>.<random>-" with another start time, and without the random
// part as earlier versions named their files: a process that had this pid before.
std::string withEarlierStart(const std::string& prefix) {
  const std::string owner = prefix.substr(0, prefix.rfind('.'));
  const size_t dot = owner.rfind('.');
  const long start = std::stol(owner.substr(dot + 1));
  return owner.substr(0, dot + 1) + std::to_string(start - 1) + "-";
}

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(OwnedFiles, OnlyWhatEndedProcessesLeftIsRemoved) {
  char pattern[] = "/tmp/qevowned_XXXXXX";
  const fs::path dir = ::mkdtemp(pattern);
  Child reaped(true), zombie(true), running(false);
  reaped.reap();
  zombie.waitEndedUnreaped();
  const std::string mine = ownedTempPrefix(kPrefix);
  // Every name gets a part of its own that nobody could work out beforehand.
  const std::string alsoMine = ownedTempPrefix(kPrefix);
  EXPECT_NE(alsoMine, mine);
  // The same pid and start time, made on another machine.
  const std::string otherMachine =
      kPrefix + std::string("0123456789abcdef") +
      reaped.prefix().substr(reaped.prefix().find('.', std::string(kPrefix).size()));
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {reaped.prefix() + "a1b2c3", true},
      {zombie.prefix() + "zombie", true},
      {withEarlierStart(mine) + "reused", true},  // the pid is this process's now
      {mine + "d4e5f6", false},
      {alsoMine + "second", false},
      {running.prefix() + "running", false},
      {otherMachine + "far", false},
      {kPrefix + std::to_string(reaped.pid()) + "-nohost", false},  // no owner record: unknown
      {".qev-ini-notapid-x", false},
  };
  for (const Case& c : cases) std::ofstream(dir / c.name) << "half";
  fs::create_directories(dir / (reaped.prefix() + "folder") / "inside");
  std::ofstream(dir / "settings.ini") << "[A]\r\nx=1\r\n";

  const std::vector<OwnedEntry> entries = ownedEntries(dir, kPrefix);
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(
      std::count_if(entries.begin(), entries.end(), [](const OwnedEntry& e) { return e.ended; }),
      4);
  EXPECT_EQ(
      std::count_if(entries.begin(), entries.end(), [](const OwnedEntry& e) { return e.mine; }), 2);

  // A folder of an ended owner that somebody still holds by an flock stays until it is let go.
  const fs::path held = dir / (zombie.prefix() + "held");
  fs::create_directories(held);
  UniqueFd lock(::open(held.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_EQ(::flock(lock.get(), LOCK_SH), 0);

  // The next INI write in the folder removes what the ended processes left.
  EXPECT_TRUE(IniFile(dir / "settings.ini").put("A", "y", "2"));
  std::vector<std::string> kept = {"settings.ini", held.filename().string()};
  for (const Case& c : cases)
    if (!c.removed) kept.push_back(c.name);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names(dir), kept);

  lock.reset();
  EXPECT_EQ(removeLeftoversOfEndedProcesses(dir, kPrefix), 1);
  EXPECT_FALSE(fs::exists(held));
  zombie.reap();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
