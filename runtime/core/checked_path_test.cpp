// The link rule in a folder shared with another OS user: that user's links and pipes never lead a
// write or a read out of the folder, nor hold it up; this user's own links keep working.
#include "runtime/core/checked_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "runtime/core/file_commit.h"
#include "testing/colleague_files.h"
#include "testing/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using qev_testing::asColleague;
using qev_testing::colleaguesLink;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A data folder shared with the other user, and a folder of this user's own outside it (its home,
// say) holding a file that must never change.
class LinkRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
    qev_testing::shareWithOffice(data);
    ::chmod(home.path().c_str(), 0755);
    std::ofstream(profile) << "mine\n";
  }
  // Nothing in the home folder changed.
  void expectHomeUntouched() const {
    EXPECT_EQ(slurp(profile), "mine\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), {}), 1);
  }

  qev_testing::TempFolder home{"qevhome"}, folder{"qevdata"};
  const fs::path data = folder.path();
  const fs::path profile = home.path() / ".profile";
};

TEST_F(LinkRuleTest, AnotherUsersLinkOrPipeAnywhereOnTheWayRefusesTheWriteBeforeAnythingIsMade) {
  struct Case {
    const char* what;
    std::function<bool()> plant;
    fs::path written;  // the name the writer writes
    fs::path refused;  // the entry the refusal names
    const char* why;
    bool keepExisting;  // the writer never replaces (records, mail)
  };
  const Case cases[] = {
      {"link at the name", [&] { return colleaguesLink(profile, data / "BANK.TXT"); },
       data / "BANK.TXT", data / "BANK.TXT", "is a symbolic link made by another user", false},
      {"link to a file not there yet",
       [&] { return colleaguesLink(home.path() / "new", data / "CHECKS.CSV"); },
       data / "CHECKS.CSV", data / "CHECKS.CSV", "is a symbolic link made by another user", false},
      {"link as a folder of the path",
       [&] { return colleaguesLink(home.path(), data / "REPORTS"); },
       data / "REPORTS" / "RPTINI" / "QUINDLE.INI", data / "REPORTS",
       "is a symbolic link made by another user", false},
      {"link further down a chain of this user's links",
       [&] {
         fs::create_symlink(data / "HOP", data / "OWN.TXT");
         return colleaguesLink(profile, data / "HOP");
       },
       data / "OWN.TXT", data / "HOP", "is a symbolic link made by another user", false},
      {"link as the folder of a name never replaced",
       [&] { return colleaguesLink(home.path(), data / "OUTBOX"); }, data / "OUTBOX" / "a.eml",
       data / "OUTBOX", "is a symbolic link made by another user", true},
      {"pipe at the name",
       [&] {
         return asColleague([&] { return ::mkfifo((data / "BANK.TXT").c_str(), 0666) == 0; });
       },
       data / "BANK.TXT", data / "BANK.TXT", "is not a plain file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.plant());
    WholeFileOptions options;
    if (c.keepExisting) options.keepExisting();
    std::string reason;
    EXPECT_NE(writeFileWhole(c.written, "new", options, &reason), 0);
    EXPECT_EQ(reason, c.refused.string() + " " + c.why);
    expectHomeUntouched();
    for (const auto& e : fs::directory_iterator(data)) fs::remove_all(e.path());
  }
}

// The folder a write began in is the one it ends in: a folder of the path renamed away and replaced
// by another user's link meanwhile does not take the file out of the data folder.
TEST_F(LinkRuleTest, AFolderReplacedByALinkDuringTheWriteCannotSendTheFileElsewhere) {
  fs::create_directories(data / "REPORTS" / "CR");
  fs::create_directory(home.path() / "CR");
  WholeFileWriter file(data / "REPORTS" / "CR" / "X.PDF", WholeFileOptions());
  ASSERT_EQ(file.open(), 0);
  ASSERT_TRUE(asColleague([&] {
    return ::rename((data / "REPORTS").c_str(), (data / "OLD").c_str()) == 0 &&
           ::symlink(home.path().c_str(), (data / "REPORTS").c_str()) == 0;
  }));
  file.write("pdf");
  ASSERT_EQ(file.commit(), 0);
  EXPECT_EQ(slurp(data / "OLD" / "CR" / "X.PDF"), "pdf");
  EXPECT_TRUE(fs::is_empty(home.path() / "CR"));
  EXPECT_EQ(slurp(profile), "mine\n");
}

TEST_F(LinkRuleTest, AnotherUsersLinkIsNeverFollowedToMakeFolders) {
  ASSERT_TRUE(colleaguesLink(home.path(), data / "REPORTS"));
  const CheckedPath made = CheckedPath::makeFolders(data / "REPORTS" / "CR");
  EXPECT_FALSE(made.ok());
  EXPECT_EQ(made.reason(),
            (data / "REPORTS").string() + " is a symbolic link made by another user");
  expectHomeUntouched();
  fs::create_symlink(home.path(), data / "MINE");  // this user's own link is followed
  EXPECT_TRUE(CheckedPath::makeFolders(data / "MINE" / "CR").ok());
  EXPECT_TRUE(fs::is_directory(home.path() / "CR"));
}

// What the program reads back: never through another user's link, never waiting on a pipe or
// reading a device without end, its own records only when this user made them.
TEST_F(LinkRuleTest, ReadsBackRefuseWhatTheyCannotTrustAndNeverHang) {
  std::ofstream(data / "large") << std::string(101, 'x');
  struct Case {
    const char* what;
    std::function<bool()> plant;
    bool thisUsersOnly;
    fs::path refused;  // the entry the refusal names
    const char* why;
  };
  const fs::path name = data / "record";
  const Case cases[] = {
      {"another user's link", [&] { return colleaguesLink(profile, name); }, false, name,
       "is a symbolic link made by another user"},
      {"another user's pipe",
       [&] { return asColleague([&] { return ::mkfifo(name.c_str(), 0666) == 0; }); }, false, name,
       "is not a plain file"},
      {"this user's link to an endless device",
       [&] {
         fs::create_symlink("/dev/zero", name);
         return true;
       },
       false, "/dev/zero", "is not a plain file"},
      {"a file of another user where this user's own is expected",
       [&] { return asColleague([&] { return static_cast<bool>(std::ofstream(name) << "x"); }); },
       true, name, "belongs to another user"},
      {"a file beyond the limit",
       [&] { return ::link((data / "large").c_str(), name.c_str()) == 0; }, false, name,
       "is larger than 100 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.plant());
    std::string reason;
    EXPECT_FALSE(readCheckedFile(name, 100, c.thisUsersOnly, &reason));
    EXPECT_EQ(reason, c.refused.string() + " " + c.why);
    fs::remove(name);
  }
  expectHomeUntouched();
}

}  // namespace
}  // namespace rt
