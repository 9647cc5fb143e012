#include "runtime/data/database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "runtime/data/second_name_check.h"
#include "runtime/data/transaction.h"
#include "testing/data_folder_test.h"
#include "testing/other_user.h"

namespace rt {
namespace {

class DatabaseTest : public qev_testing::DataFolderTest {};

// The setting of the calling thread's connection, as SQLite reports it.
std::string pragma(const char* name) {
  Statement st(Database::connection(), std::string("PRAGMA ") + name);
  return st.step() ? std::string(st.columnText(0)) : "";
}

TEST_F(DatabaseTest, EveryConnectionCommitsToTheDiskBeforeItReturns) {
  // synchronous 2 = FULL: in WAL mode each commit syncs the log, so a power loss keeps it.
  EXPECT_EQ(pragma("synchronous"), "2");
  EXPECT_EQ(pragma("journal_mode"), "wal");
  std::string onThread;
  std::thread([&] {
    onThread = pragma("synchronous");
    Database::closeThreadConnection();
  }).join();
  EXPECT_EQ(onThread, "2");
  // A connection opened again after the folder changed sets it again.
  Database::setFolder(folder_);
  EXPECT_EQ(pragma("synchronous"), "2");
}

// A run by `user` that writes to the data in `dir`: "ok", or why it could not.
std::string writeAs(uid_t user, const std::filesystem::path& dir) {
  return qev_testing::asUser(user, [&] {
    Database::setFolder(dir.string());
    Database::exec("CREATE TABLE IF NOT EXISTS runs (n INTEGER); INSERT INTO runs VALUES (1)");
    Database::closeThreadConnection();
    return std::string("ok");
  });
}

// Shared data folders, used by several OS users (their runs are child processes as those users).
class SharedDataFolderTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
    DataFolderTest::SetUp();
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  }

  // A new data folder of the office's group, group-writable, handing its group down (set-group-id)
  // or not.
  std::filesystem::path sharedFolder(const std::string& name, mode_t mode = 02775) {
    const std::filesystem::path dir = std::filesystem::path(folder_) / name;
    std::filesystem::create_directory(dir);
    EXPECT_EQ(::chown(dir.c_str(), 0, qev_testing::kOfficeGroup), 0);
    EXPECT_EQ(::chmod(dir.c_str(), mode), 0);
    return dir;
  }
  // A shared folder whose data the owner made, and the data file there.
  std::filesystem::path ownersData(const std::string& name) {
    const std::filesystem::path dir = sharedFolder(name);
    EXPECT_EQ(writeAs(qev_testing::kOwnerUser, dir), "ok");
    return dir / Database::kFileName;
  }
};

bool exists(const std::filesystem::path& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0;
}

// "<permission bits in octal> <group>" of a file.
std::string modeAndGroup(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return "missing";
  char text[32];
  std::snprintf(text, sizeof text, "%04o %u", st.st_mode & 07777, st.st_gid);
  return text;
}

// A run that may not write the data file is refused before SQLite makes anything beside it: the
// "-wal" and "-shm" it would leave as its own would refuse every later writer, the owner first.
TEST_F(SharedDataFolderTest, ARefusedRunLeavesNothingThatLocksTheNextOneOut) {
  using qev_testing::kColleagueUser;
  using qev_testing::kOwnerUser;
  const struct {
    const char* what;
    uid_t runs;
    mode_t dataMode;  // of the data file during the refused run
  } cases[] = {
      {"a colleague, the data file being its owner's only", kColleagueUser, 0644},
      {"the owner, the data file being read-only for a while", kOwnerUser, 0444},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path data = ownersData("data" + std::to_string(++n));
    const std::filesystem::path dir = data.parent_path();
    ASSERT_EQ(::chmod(data.c_str(), c.dataMode), 0);
    EXPECT_EQ(writeAs(c.runs, dir),
              "cannot open " + data.filename().string() +
                  ": it cannot be written by this user (Permission denied); nothing was changed "
                  "(SQLite code 8)");
    EXPECT_FALSE(exists(data.string() + "-wal"));
    EXPECT_FALSE(exists(data.string() + "-shm"));
    ASSERT_EQ(::chmod(data.c_str(), 0644), 0);
    EXPECT_EQ(writeAs(kOwnerUser, dir), "ok");
  }
}

// A colleague's link at the data file's name never makes the owner's run open, and so change, a
// database of the owner's elsewhere as if it were the folder's data.
TEST_F(SharedDataFolderTest, AColleaguesLinkAtTheDataFileIsRefused) {
  using qev_testing::kColleagueUser;
  using qev_testing::kOwnerUser;
  const std::filesystem::path home = std::filesystem::path(folder_) / "home";
  std::filesystem::create_directory(home);
  ASSERT_EQ(::chown(home.c_str(), kOwnerUser, qev_testing::kOfficeGroup), 0);
  ASSERT_EQ(::chmod(home.c_str(), 0711), 0);
  ASSERT_EQ(writeAs(kOwnerUser, home), "ok");
  const std::filesystem::path own = home / Database::kFileName;
  const auto before = std::filesystem::file_size(own);
  const std::filesystem::path dir = sharedFolder("shared");
  const std::filesystem::path planted = dir / Database::kFileName;
  EXPECT_EQ(qev_testing::asUser(kColleagueUser,
                                [&] {
                                  return ::symlink(own.c_str(), planted.c_str()) == 0
                                             ? std::string("ok")
                                             : std::string("no link");
                                }),
            "ok");
  EXPECT_EQ(writeAs(kOwnerUser, dir),
            std::string("cannot open ") + Database::kFileName + ": " + planted.string() +
                " is a symbolic link made by another user; nothing was changed (SQLite code 14)");
  EXPECT_EQ(std::filesystem::file_size(own), before);
  EXPECT_FALSE(exists(own.string() + "-wal"));
}

// "-wal" and "-shm" that runs before these rules left: the owner's own, left read-only, are made
// writable again; another user's that this one may not write are named.
TEST_F(SharedDataFolderTest, SqliteFilesLeftBesideTheDataAreMendedOrNamed) {
  using qev_testing::kColleagueUser;
  using qev_testing::kOwnerUser;
  const struct {
    const char* what;
    uid_t leftBy;
    mode_t mode;
    std::string said;
  } cases[] = {
      {"the owner's, read-only", kOwnerUser, 0444, "ok"},
      {"a colleague's", kColleagueUser, 0644,
       "-wal beside it belongs to another user (nobody) and cannot be written by this user "
       "(Permission denied); nothing was changed (SQLite code 8)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string data = ownersData("left" + std::to_string(++n)).string();
    const std::filesystem::path dir = std::filesystem::path(data).parent_path();
    ASSERT_EQ(::chmod(data.c_str(), 0644), 0);
    for (const char* suffix : {"-wal", "-shm"}) {
      const std::string file = data + suffix;
      std::FILE* made = std::fopen(file.c_str(), "w");
      ASSERT_NE(made, nullptr);
      std::fclose(made);
      ASSERT_EQ(::chown(file.c_str(), c.leftBy, qev_testing::kOfficeGroup), 0);
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    }
    EXPECT_THAT(writeAs(kOwnerUser, dir), ::testing::EndsWith(c.said));
  }
}

// The unix file layer's "open" as the data layer installed it, and the names a test has a second
// name of the data file put at just before SQLite opens them (a colleague watching the folder).
using OpenCall = int (*)(const char*, int, int);
OpenCall checkedOpen = nullptr;
std::string linkAtOpen, linkedData;

int openAfterALinkIsMade(const char* name, int flags, int mode) {
  if (name && linkAtOpen == name) (void)::link(linkedData.c_str(), name);
  return checkedOpen(name, flags, mode);
}

// A run by `user` whose SQLite finds a second name of the data file at `journal` made just before
// it opens that name, after every check by name.
std::string writeWithALinkMadeAtOpen(uid_t user, const std::filesystem::path& data,
                                     const std::string& journal) {
  return qev_testing::asUser(user, [&] {
    installSecondNameCheck();
    sqlite3_vfs* unixLayer = sqlite3_vfs_find(nullptr);
    checkedOpen = reinterpret_cast<OpenCall>(unixLayer->xGetSystemCall(unixLayer, "open"));
    linkAtOpen = journal;
    linkedData = data.string();
    unixLayer->xSetSystemCall(unixLayer, "open",
                              reinterpret_cast<sqlite3_syscall_ptr>(&openAfterALinkIsMade));
    Database::setFolder(data.parent_path().string());
    Database::exec("CREATE TABLE IF NOT EXISTS runs (n INTEGER); INSERT INTO runs VALUES (1)");
    Database::closeThreadConnection();
    return std::string("ok");
  });
}

// A second name of the data file as its "-wal" or "-shm" would have SQLite take the data for its
// journal and overwrite it: refused where SQLite opens it, whether a colleague made it before the
// run or just before SQLite opened the name, and the data stays as it was.
TEST_F(SharedDataFolderTest, ASecondNameOfAnotherFileBesideTheDataIsRefused) {
  using qev_testing::kColleagueUser;
  using qev_testing::kOwnerUser;
  int n = 0;
  for (const bool atOpen : {false, true}) {
    for (const char* suffix : {"-wal", "-shm"}) {
      SCOPED_TRACE(std::string(suffix) + (atOpen ? " made at SQLite's open" : " made before"));
      const std::filesystem::path data = ownersData("second" + std::to_string(++n));
      const std::string journal = data.string() + suffix;
      std::ifstream in(data, std::ios::binary);
      const std::string before{std::istreambuf_iterator<char>(in), {}};
      const std::string refused =
          "cannot open " + data.filename().string() + ": the file " +
          std::filesystem::path(journal).filename().string() +
          " beside it has more than one name (a hard link); nothing was changed (SQLite code 14)";
      if (atOpen) {
        EXPECT_EQ(writeWithALinkMadeAtOpen(kOwnerUser, data, journal), refused);
      } else {
        EXPECT_EQ(qev_testing::asUser(kColleagueUser,
                                      [&] {
                                        return ::link(data.c_str(), journal.c_str()) == 0
                                                   ? std::string("ok")
                                                   : std::string(std::strerror(errno));
                                      }),
                  "ok");
        EXPECT_EQ(writeAs(kOwnerUser, data.parent_path()), refused);
      }
      std::ifstream after(data, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);
      std::filesystem::remove(journal);
      EXPECT_EQ(writeAs(kOwnerUser, data.parent_path()), "ok");
    }
  }
}

// The data file a run makes (`qev seed` makes it), and the "-wal" and "-shm" beside it, take the
// group of a group-writable folder and group write whatever the maker's umask and own group, so a
// colleague of the group writes the data next.
TEST_F(SharedDataFolderTest, ANewDataFileIsTheWholeGroupsToWrite) {
  using qev_testing::kOfficeGroup;
  const gid_t ownGroup = 65533;  // the maker's personal group, as Debian gives each user one
  const std::filesystem::path dir = sharedFolder("new", 0775);
  const std::string data = (dir / Database::kFileName).string();
  const std::string made = qev_testing::asUser(
      qev_testing::kOwnerUser,
      [&] {
        Database::setFolder(dir.string());
        Database::exec("CREATE TABLE runs (n INTEGER)");
        std::string modes;
        for (const char* suffix : {"", "-wal", "-shm"}) modes += modeAndGroup(data + suffix) + ";";
        Database::closeThreadConnection();
        return modes;
      },
      022, ownGroup);
  const std::string shared = "0664 " + std::to_string(kOfficeGroup) + ";";
  EXPECT_EQ(made, shared + shared + shared);
  EXPECT_EQ(writeAs(qev_testing::kColleagueUser, dir), "ok");
}

// A folder this user may not write is named, with the reason, whether the data file is still to
// be made or SQLite would have to make its "-wal" and "-shm" there.
TEST_F(SharedDataFolderTest, AFolderThatCannotBeWrittenIsNamed) {
  const std::filesystem::path dir = std::filesystem::path(folder_) / "closed";
  std::filesystem::create_directory(dir);
  const std::string data = (dir / Database::kFileName).string();
  EXPECT_EQ(writeAs(qev_testing::kColleagueUser, dir),
            std::string("cannot open ") + Database::kFileName +
                ": it cannot be created in the data folder " + dir.string() +
                " (Permission denied) (SQLite code 14)");
  ASSERT_EQ(writeAs(0, dir), "ok");
  ASSERT_EQ(::chmod(data.c_str(), 0666), 0);
  EXPECT_EQ(writeAs(qev_testing::kColleagueUser, dir),
            std::string("cannot open ") + Database::kFileName + ": the data folder " +
                dir.string() +
                " cannot be written by this user (Permission denied) (SQLite code 14)");
}

}  // namespace
}  // namespace rt
