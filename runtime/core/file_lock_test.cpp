#include "runtime/core/file_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "runtime/core/unique_fd.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

TEST(FileLockTest, OneHolderAtATimeAcrossProcessesAndFreedWhenTheHolderEnds) {
  const fs::path folder =
      fs::temp_directory_path() / ("file_lock_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path lock = folder / "RUN.LCK";
  {
    FileLock first(lock);
    ASSERT_EQ(first.state(), FileLock::State::Held);
    EXPECT_EQ(FileLock(lock).state(), FileLock::State::Busy);  // a second holder in this process

    // Another process is refused while the lock is held.
    const pid_t child = fork();
    if (child == 0) _exit(FileLock(lock).state() == FileLock::State::Busy ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(FileLock(lock).state(), FileLock::State::Held);

  // A holder that is killed leaves the lock free.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    FileLock held(lock);
    char c = held.state() == FileLock::State::Held ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    pause();
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(FileLock(lock).state(), FileLock::State::Busy);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(FileLock(lock).state(), FileLock::State::Held);
  close(ready[0]);
  close(ready[1]);

  EXPECT_EQ(FileLock(folder / "no such folder" / "RUN.LCK").state(), FileLock::State::Unavailable);
  fs::remove_all(folder);
}

TEST(FileLockTest, TheOneRefusedReadsWhoHoldsIt) {
  const fs::path folder =
      fs::temp_directory_path() / ("file_lock_holder_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path lock = folder / "RUN.LCK";
  {
    FileLock first(lock, "JSMITH (process 41)");
    ASSERT_EQ(first.state(), FileLock::State::Held);
    EXPECT_TRUE(first.holder().empty());
    FileLock second(lock, "MJONES (process 42)");
    EXPECT_EQ(second.state(), FileLock::State::Busy);
    EXPECT_EQ(second.holder(), "JSMITH (process 41)");
  }
  // The next holder replaces the text, a shorter one too.
  FileLock next(lock, "AB");
  ASSERT_EQ(next.state(), FileLock::State::Held);
  EXPECT_EQ(FileLock(lock).holder(), "AB");
  fs::remove_all(folder);
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary) << content;
}

// The unprivileged user and group another bookkeeper's process runs as in these tests.
constexpr uid_t kOtherUser = 65534;

// A lock tried by another process (as another OS user with `group` as its group, when `asGroup`
// is not -1) and kept until this object ends; what it found is read back from the child.
class LockInOtherProcess {
 public:
  LockInOtherProcess(const fs::path& file, const std::string& holder, gid_t asGroup = -1) {
    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
    if (::pipe(ready) != 0 || ::pipe(release) != 0) ADD_FAILURE() << "no pipe";
    UniqueFd readyIn(ready[0]), readyOut(ready[1]), releaseIn(release[0]);
    release_.reset(release[1]);
    child_ = ::fork();
    if (child_ == 0) {
      readyIn.reset();
      release_.reset();
      if (asGroup != static_cast<gid_t>(-1) &&
          (::setgroups(0, nullptr) != 0 || ::setgid(asGroup) != 0 || ::setuid(kOtherUser) != 0))
        _exit(2);
      const FileLock lock(file, holder);
      const char state = "HBU"[static_cast<int>(lock.state())];
      const std::string report = state + lock.holder() + lock.problem();
      (void)!::write(readyOut.get(), report.data(), report.size());
      readyOut.reset();
      char c;
      (void)!::read(releaseIn.get(), &c, 1);  // until the test lets it go
      _exit(0);
    }
    readyOut.reset();
    releaseIn.reset();
    char text[512];
    ssize_t n;
    while ((n = ::read(readyIn.get(), text, sizeof text)) > 0) report_.append(text, n);
  }
  ~LockInOtherProcess() {
    release_.reset();
    ::waitpid(child_, nullptr, 0);
  }
  LockInOtherProcess(const LockInOtherProcess&) = delete;
  LockInOtherProcess& operator=(const LockInOtherProcess&) = delete;

  bool held() const { return report_ == "H"; }
  bool busy() const { return !report_.empty() && report_[0] == 'B'; }
  // Busy: who the holder's record names; Unavailable: why.
  std::string said() const { return report_.empty() ? "" : report_.substr(1); }

 private:
  pid_t child_ = -1;
  UniqueFd release_;
  std::string report_;
};

class FileLockFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string base =
        (fs::temp_directory_path() / ("file_lock_files_" + std::to_string(::getpid()))).string();
    folder_ = base + "_data";
    outside_ = base + "_outside";
    fs::create_directories(folder_);
    fs::create_directories(outside_);
    lock_ = folder_ / "RECONCILE-1010-00.LCK";
  }
  void TearDown() override {
    fs::remove_all(folder_);
    fs::remove_all(outside_);
  }
  fs::path folder_, outside_, lock_;
};

// Whatever stands where the lock file belongs and is not a plain file of its own is refused, with
// the reason, and neither it nor what it leads to is written or made.
TEST_F(FileLockFileTest, ALinkOrOtherNonPlainFileIsRefusedAndNothingIsWritten) {
  const std::string data = std::string("SQLite format 3\0", 16) + "pages of the data file";
  const fs::path dataFile = folder_ / "qevdata.sqlite";
  const fs::path outsideFile = outside_ / "settings.txt";
  writeFile(dataFile, data);
  writeFile(outsideFile, "outside the folder\n");
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* problem;
  };
  const Case cases[] = {
      {"symbolic link to the data file", [&] { fs::create_symlink(dataFile, lock_); },
       " is a symbolic link, not a plain file"},
      {"symbolic link out of the folder", [&] { fs::create_symlink(outsideFile, lock_); },
       " is a symbolic link, not a plain file"},
      {"symbolic link to a missing file", [&] { fs::create_symlink(outside_ / "new.txt", lock_); },
       " is a symbolic link, not a plain file"},
      {"hard link to the data file", [&] { fs::create_hard_link(dataFile, lock_); },
       " has more than one name (a hard link)"},
      {"named pipe", [&] { ASSERT_EQ(::mkfifo(lock_.c_str(), 0644), 0); }, " is not a plain file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const FileLock lock(lock_, "JSMITH (process 41)");
    EXPECT_EQ(lock.state(), FileLock::State::Unavailable);
    EXPECT_EQ(lock.problem(), "the lock file " + lock_.string() + c.problem);
    EXPECT_EQ(contentOf(dataFile), data);
    EXPECT_EQ(contentOf(outsideFile), "outside the folder\n");
    EXPECT_FALSE(fs::exists(outside_ / "new.txt"));
    fs::remove(lock_);
  }
}

// A plain file that holds something other than a holder record still takes the lock, but keeps
// its content: no holder is named.
TEST_F(FileLockFileTest, ForeignContentIsLockedButNeverWritten) {
  writeFile(lock_, "keep this\n");
  {
    const FileLock held(lock_, "JSMITH (process 41)");
    ASSERT_EQ(held.state(), FileLock::State::Held);
    const LockInOtherProcess other(lock_, "MJONES (process 42)");
    EXPECT_TRUE(other.busy());
    EXPECT_EQ(other.said(), "");
  }
  EXPECT_EQ(contentOf(lock_), "keep this\n");
}

// A holder that has locked but not yet written its name is not reported under the name of one
// before it, whether that one left or was killed.
TEST_F(FileLockFileTest, AHolderThatHasNotWrittenItsNameIsNotNamedAfterAnEarlierOne) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "left");
    if (killed) {
      const pid_t child = ::fork();
      if (child == 0) {
        const FileLock lock(lock_, "JSMITH (process 41)");
        _exit(lock.state() == FileLock::State::Held ? 0 : 1);  // ends without letting go
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      const FileLock lock(lock_, "JSMITH (process 41)");
      ASSERT_EQ(lock.state(), FileLock::State::Held);
    }
    const UniqueFd unnamed(::open(lock_.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(unnamed.get(), LOCK_EX | LOCK_NB), 0);
    const FileLock refused(lock_, "MJONES (process 42)");
    EXPECT_EQ(refused.state(), FileLock::State::Busy);
    EXPECT_EQ(refused.holder(), "");
  }
}

// A lock file removed while held cannot keep a second holder out; the first one finds out before
// it relies on the claim. One replaced while nobody else took it is locked again in its place.
TEST_F(FileLockFileTest, AHolderWhoseLockFileWasRemovedOrReplacedFindsOut) {
  {
    FileLock first(lock_, "JSMITH (process 41)");
    ASSERT_EQ(first.state(), FileLock::State::Held);
    EXPECT_TRUE(first.stillHeld());
    fs::remove(lock_);
    const LockInOtherProcess second(lock_, "MJONES (process 42)");
    ASSERT_TRUE(second.held());
    EXPECT_FALSE(first.stillHeld());
    EXPECT_EQ(first.state(), FileLock::State::Busy);
    EXPECT_EQ(first.holder(), "MJONES (process 42)");
  }
  FileLock first(lock_, "JSMITH (process 41)");
  ASSERT_EQ(first.state(), FileLock::State::Held);
  writeFile(folder_ / "new.LCK", "");
  fs::rename(folder_ / "new.LCK", lock_);
  EXPECT_TRUE(first.stillHeld());
  const LockInOtherProcess second(lock_, "MJONES (process 42)");
  EXPECT_TRUE(second.busy());
  EXPECT_EQ(second.said(), "JSMITH (process 41)");
}

// Made under any umask, a lock file can be read by every user, and written by the folder's group
// where the folder lets its group write.
TEST_F(FileLockFileTest, AMadeLockFileTakesTheFoldersGroupWriteWhateverTheUmask) {
  const mode_t umaskBefore = ::umask(077);
  struct Case {
    mode_t folderMode;
    mode_t fileMode;
  };
  for (const Case c : {Case{0755, 0644}, Case{02775, 0664}}) {
    SCOPED_TRACE(c.folderMode);
    ASSERT_EQ(::chmod(folder_.c_str(), c.folderMode), 0);
    { const FileLock lock(lock_, "JSMITH"); }
    struct stat file {};
    struct stat dir {};
    ASSERT_EQ(::stat(lock_.c_str(), &file), 0);
    ASSERT_EQ(::stat(folder_.c_str(), &dir), 0);
    EXPECT_EQ(file.st_mode & 07777, c.fileMode);
    EXPECT_EQ(file.st_gid, dir.st_gid);
    fs::remove(lock_);
  }
  ::umask(umaskBefore);
}

// Another OS user of the folder may not write a lock file this one made, nor make one in a folder
// it may not write: the lock is taken and respected all the same, and a folder where it cannot be
// checked refuses it. The group of a group-writable folder writes the holder record.
TEST_F(FileLockFileTest, AnotherOsUserIsHeldOffAndHoldsOffWithoutWritingTheLockFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another OS user needs root";
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  {
    const FileLock mine(lock_, "JSMITH (process 41)");
    ASSERT_EQ(mine.state(), FileLock::State::Held);
    const LockInOtherProcess other(lock_, "MJONES (process 42)", kOtherUser);
    EXPECT_TRUE(other.busy());
    EXPECT_EQ(other.said(), "JSMITH (process 41)");
  }
  {
    const LockInOtherProcess other(lock_, "MJONES (process 42)", kOtherUser);
    ASSERT_TRUE(other.held());
    EXPECT_EQ(FileLock(lock_).state(), FileLock::State::Busy);
  }
  const LockInOtherProcess nowhere(folder_ / "OTHER.LCK", "MJONES", kOtherUser);
  EXPECT_EQ(nowhere.said(), "the lock file " + (folder_ / "OTHER.LCK").string() +
                                " cannot be created or opened (Permission denied)");
  EXPECT_FALSE(nowhere.held() || nowhere.busy());

  // A shared folder: group-writable, set-group-id, of the group both users are in.
  fs::remove(lock_);
  ASSERT_EQ(::chown(folder_.c_str(), 0, kOtherUser), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 02775), 0);
  { const FileLock made(lock_, "JSMITH (process 41)"); }
  const LockInOtherProcess other(lock_, "MJONES (process 42)", kOtherUser);
  ASSERT_TRUE(other.held());
  const FileLock mine(lock_);
  EXPECT_EQ(mine.state(), FileLock::State::Busy);
  EXPECT_EQ(mine.holder(), "MJONES (process 42)");
}

}  // namespace
}  // namespace rt
