#include "runtime/core/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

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

}  // namespace
}  // namespace rt
