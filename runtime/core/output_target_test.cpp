// No output of a run replaces the data file or another of the program's own files, whatever its
// name was typed or set as, and whichever way the folder is spelt.
#include "runtime/core/output_target.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/core/file_commit.h"
#include "runtime/core/paths.h"
#include "testing/temp_folder.h"
#include "testing/user_settings_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class OutputTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::setDataFolder(data);
    Paths::setProgramFolder(data / "PROGRAM");
    fs::create_directories(data / "PROGRAM");
    std::ofstream(data / "qevdata.sqlite") << "the data";
    std::ofstream(data / "PROGRAM" / "CSVCR.INI") << "[CRCSV]\n";
  }
  void TearDown() override { Paths::reset(); }

  // Writes "a,b" as an output at `path`: 0 or the errno, the reason in `why`.
  static int writeOutput(const fs::path& path, std::string& why) {
    return writeFileWhole(path, "a,b\r\n", WholeFileOptions(".qev-csv-", ".part").asOutput(), &why);
  }

  qev_testing::TempFolder folder{"qevdata"}, elsewhere{"qevout"};
  const fs::path data = folder.path();
};

TEST_F(OutputTargetTest, TheDataFileAndTheProgramsFilesAreNeverReplaced) {
  fs::create_directories(data / "REPORTS");
  ASSERT_EQ(::symlink(data.c_str(), (elsewhere.path() / "data").c_str()), 0);
  ASSERT_EQ(::symlink((data / "qevdata.sqlite").c_str(), (data / "REPORTS" / "mine.csv").c_str()),
            0);
  ASSERT_EQ(::link((data / "qevdata.sqlite").c_str(), (elsewhere.path() / "copy.csv").c_str()), 0);
  const fs::path own[] = {
      data / "qevdata.sqlite",
      data / "QEVDATA.SQLITE",                       // another spelling where case is kept
      data / "qevdata.sqlite-wal",                   // SQLite's files beside it
      data / "." / "qevdata.sqlite",                 // the folder spelt another way
      elsewhere.path() / "data" / "qevdata.sqlite",  // through this user's link to the folder
      data / "REPORTS" / "mine.csv",                 // this user's link to the data file
      elsewhere.path() / "copy.csv",                 // a second name of the data file
      data / "STATEMENTS.LCK",                       // a lock
      data / ".qev-bankrun-1.2.3.4-BANK",            // a record of the program's
      data / "PROGRAM" / "CSVCR.INI",                // a settings file
  };
  for (const fs::path& p : own) {
    SCOPED_TRACE(p);
    std::string why;
    EXPECT_EQ(writeOutput(p, why), EPERM);
    EXPECT_NE(why.find("is one of the program's own files"), std::string::npos) << why;
  }
  EXPECT_EQ(read(data / "qevdata.sqlite"), "the data");
  EXPECT_EQ(read(data / "PROGRAM" / "CSVCR.INI"), "[CRCSV]\n");
  EXPECT_FALSE(fs::exists(data / "qevdata.sqlite-wal"));
  EXPECT_FALSE(fs::exists(data / "STATEMENTS.LCK"));

  // Anything else is written, also a settings file's name outside the program's folders.
  for (const fs::path& p : {data / "CRCC01.CSV", elsewhere.path() / "EXPORT.INI"}) {
    std::string why;
    EXPECT_EQ(writeOutput(p, why), 0) << why;
    EXPECT_EQ(read(p), "a,b\r\n");
  }
  // A settings file is still written by what writes settings.
  EXPECT_EQ(
      writeFileWhole(data / "PROGRAM" / "CSVCR.INI", "[CRCSV]\r\nX=1\r\n", WholeFileOptions()), 0);
}

// Her settings are no output under any name of their folder: the one XDG_CONFIG_HOME gives now and
// the default ~/.config/qev, which a later run without it reads.
TEST_F(OutputTargetTest, HerSettingsFolderIsProtectedUnderEveryName) {
  const qev_testing::UserSettingsFolder current;
  qev_testing::TempFolder home("qevhome");
  const char* savedHome = std::getenv("HOME");
  const std::string before = savedHome ? savedHome : "";
  ::setenv("HOME", home.path().c_str(), 1);
  const fs::path byDefault = home.path() / ".config" / "qev";
  fs::create_directories(byDefault);
  for (const fs::path& settings : {current.file("QEVMAIL.INI"), byDefault / "QEVMAIL.INI"}) {
    SCOPED_TRACE(settings);
    std::ofstream(settings) << "[MAIL]\n";
    std::string why;
    EXPECT_EQ(writeOutput(settings, why), EPERM);
    EXPECT_NE(why.find("is one of the program's own files"), std::string::npos) << why;
    EXPECT_EQ(read(settings), "[MAIL]\n");
  }
  if (savedHome)
    ::setenv("HOME", before.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace
}  // namespace rt
