#pragma once
// Crash tests of data operations: the operation runs in a child process that is killed (SIGKILL,
// as a power cut or kill -9 would end it) at its n-th write, for every n from the first write to
// the last, and after each kill the data folder must show the operation either not started or
// finished, never a state between.
//
// A write is every row insert, update or delete SQLite makes, and every commit (so a kill also
// lands between two transactions of one operation); for jobs whose result lies in files too, also
// every step of a whole-file write (rt::FileStep). The data folder is restored from a copy
// before each child, and read back by the parent after the child is gone, so SQLite recovers
// its write-ahead log as the next program on that folder would.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "globaldata/file_object.h"
#include "runtime/core/file_commit.h"
#include "runtime/data/database.h"

namespace qev::testing {

namespace detail {

// The data files this thread has open, with their use counts, closed (their statements go with
// them) so that the connection really closes: its files may then be copied and replaced, and a
// child process opens its own. reopen() gives the files their uses back.
class OpenFiles {
 public:
  OpenFiles() {
    std::vector<std::string> tables;
    {
      rt::Statement st(
          rt::Database::connection(),
          "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
      while (st.step()) tables.emplace_back(st.columnText(0));
    }
    for (const std::string& t : tables)
      if (glo::FileObject* f = glo::fileObject(t))
        files_.emplace_back(&f->Access, f->Access.UseCount());
  }
  void close() {
    // A file read without being opened keeps its scans too: one more open and close ends them.
    for (auto& [file, uses] : files_) {
      file->Open();
      for (int i = 0; i <= uses; ++i) file->Close();
    }
    rt::Database::closeThreadConnection();
  }
  void reopen() {
    for (auto& [file, uses] : files_)
      for (int i = 0; i < uses; ++i) file->Open();
  }

 private:
  std::vector<std::pair<rt::FileManager*, int>> files_;
};

inline long& writesLeft() {
  static long left = 0;
  return left;
}
inline void countWrite() {
  long& left = writesLeft();
  if (left > 0 && --left == 0) ::raise(SIGKILL);
}
}  // namespace detail

// Runs `operation` in a child process killed at its `killAt`-th write (0: never). Returns true
// when the child was killed there, false when it ended before that write. The thread's
// connection must be closed (the child opens its own) and `files` closed: the child opens them.
// With `fileSteps` every step of a whole-file write counts as a write too.
inline bool runKilledAtWrite(long killAt, const std::function<void()>& operation,
                             detail::OpenFiles& files, bool fileSteps = false) {
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = ::fork();
  if (child == 0) {
    // Whatever happens here ends here: the child never returns into the test program.
    int status = 0;
    try {
      files.reopen();
      detail::writesLeft() = killAt;
      if (fileSteps)
        rt::setFileStepObserver(
            [](rt::FileStep, const std::filesystem::path&) { detail::countWrite(); });
      sqlite3* db = rt::Database::connection();
      sqlite3_update_hook(
          db, [](void*, int, const char*, const char*, sqlite3_int64) { detail::countWrite(); },
          nullptr);
      sqlite3_commit_hook(
          db,
          [](void*) {
            detail::countWrite();
            return 0;
          },
          nullptr);
      operation();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "the operation failed in the child: %s\n", e.what());
      status = 3;
    } catch (...) {
      status = 3;
    }
    std::fflush(nullptr);
    ::_exit(status);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the operation failed in the child";
  return false;
}

// Kills `operation` at each of its writes in turn. `snapshot` reads what must be all-or-nothing
// (any comparable value, e.g. the rows of every table the operation touches). Before and after
// each kill the folder is checked against the states before the operation and after a run that
// was not killed. Returns the number of writes the operation made (every one was a kill point).
// On return the folder holds the finished operation's result and the thread's files are open
// as they were.
template <class Snapshot>
long killAtEveryWrite(const std::function<void()>& operation,
                      const std::function<Snapshot()>& snapshot) {
  namespace fs = std::filesystem;
  const fs::path folder = rt::Database::folder();
  const fs::path data = rt::Database::path();
  const fs::path copy = folder / "before.sqlite";
  const Snapshot before = snapshot();
  detail::OpenFiles files;
  files.close();
  fs::copy_file(data, copy, fs::copy_options::overwrite_existing);
  auto restore = [&] {
    files.close();
    for (const char* extra : {"-wal", "-shm"}) fs::remove(data.string() + extra);
    fs::copy_file(copy, data, fs::copy_options::overwrite_existing);
  };
  auto seen = [&] {
    files.reopen();
    return snapshot();
  };

  EXPECT_FALSE(runKilledAtWrite(0, operation, files));
  const Snapshot after = seen();
  EXPECT_NE(after, before) << "the operation changed nothing";

  long kills = 0;
  for (long n = 1;; ++n) {
    restore();
    if (!runKilledAtWrite(n, operation, files)) break;
    ++kills;
    const Snapshot state = seen();
    EXPECT_TRUE(state == before || state == after)
        << "killed at write " << n << ": a state between before and after";
  }
  restore();
  EXPECT_FALSE(runKilledAtWrite(0, operation, files));
  files.reopen();
  fs::remove(copy);
  return kills;
}

// For a job whose result lies in files too (a bank file and its settings), run again by the user
// after the program was killed: kills `operation` at each of its writes in turn (database writes
// and the steps of whole-file writes), then runs it again to its end, and every such pair must
// leave what one run leaves (`snapshot`). `reset` puts the job's files back as they were before
// it (the database is restored here); what a killed run leaves beside them is not touched, as
// the run after it must deal with that. Returns the number of writes (each one a kill point). On
// return the folder holds one finished run's result and the thread's files are open as they were.
template <class Snapshot>
long killAtEveryWriteThenRunAgain(const std::function<void()>& operation,
                                  const std::function<Snapshot()>& snapshot,
                                  const std::function<void()>& reset) {
  namespace fs = std::filesystem;
  const fs::path data = rt::Database::path();
  const fs::path copy = fs::path(rt::Database::folder()) / "before.sqlite";
  detail::OpenFiles files;
  files.close();
  fs::copy_file(data, copy, fs::copy_options::overwrite_existing);
  auto restore = [&] {
    files.close();
    for (const char* extra : {"-wal", "-shm"}) fs::remove(data.string() + extra);
    fs::copy_file(copy, data, fs::copy_options::overwrite_existing);
    reset();
  };
  auto seen = [&] {
    files.reopen();
    Snapshot state = snapshot();
    files.close();
    return state;
  };

  EXPECT_FALSE(runKilledAtWrite(0, operation, files, true));
  const Snapshot once = seen();

  long kills = 0;
  for (long n = 1;; ++n) {
    restore();
    if (!runKilledAtWrite(n, operation, files, true)) break;
    ++kills;
    EXPECT_FALSE(runKilledAtWrite(0, operation, files, true));
    EXPECT_TRUE(seen() == once) << "killed at write " << n
                                << " and run again: not one run's result";
  }
  restore();
  EXPECT_FALSE(runKilledAtWrite(0, operation, files, true));
  files.reopen();
  fs::remove(copy);
  return kills;
}

}  // namespace qev::testing
