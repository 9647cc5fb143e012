// The link rule in a folder shared with another OS user: that user's links and pipes never lead a
// write or a read out of the folder, nor hold it up, nor does this user's own link that the other
// could have moved there; this user's own links in a folder only she may write keep working.
#include "runtime/core/checked_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "runtime/core/file_commit.h"
#include "runtime/core/shared_folder.h"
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
    ::chmod(own.path().c_str(), 0755);
    std::ofstream(profile) << "mine\n";
  }
  // Nothing in the home folder changed.
  void expectHomeUntouched() const {
    EXPECT_EQ(slurp(profile), "mine\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), {}), 1);
  }

  // home: this user's, holding what must never change; own: a folder only this user may write.
  qev_testing::TempFolder home{"qevhome"}, own{"qevown"}, folder{"qevdata"};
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
         fs::create_symlink(data / "HOP", own.path() / "OWN.TXT");
         return colleaguesLink(profile, data / "HOP");
       },
       own.path() / "OWN.TXT", data / "HOP", "is a symbolic link made by another user", false},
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

// Every folder maker (the rule's own, and the one settings saves and the program's start use) stops
// at another user's link, and at this user's own link in a folder others may write.
TEST_F(LinkRuleTest, NoLinkAnotherUserCouldHavePlacedIsFollowedToMakeFolders) {
  const fs::path linked = data / "REPORTS";
  const auto createFoldersTells = [](const fs::path& f) {
    try {
      createFolders(f);
      return std::string();
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
  };
  struct Case {
    const char* what;
    std::function<bool()> plant;
    const char* why;
  };
  const Case cases[] = {
      {"another user's link", [&] { return colleaguesLink(home.path(), linked); },
       "is a symbolic link made by another user"},
      {"this user's link in the shared folder",
       [&] { return ::symlink(home.path().c_str(), linked.c_str()) == 0; },
       "is a symbolic link in a folder other users can write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.plant());
    const CheckedPath made = CheckedPath::makeFolders(linked / "AR" / "STATE");
    EXPECT_EQ(made.error(), EACCES);
    EXPECT_EQ(made.reason(), linked.string() + " " + c.why);
    EXPECT_EQ(makeFolders(linked / "RPTINI"), std::make_error_code(std::errc::permission_denied));
    EXPECT_NE(createFoldersTells(linked / "CR").find(linked.string() + " " + c.why),
              std::string::npos);
    expectHomeUntouched();
    fs::remove(linked);
  }
  fs::create_symlink(home.path(), own.path() / "MINE");  // only this user could have put it there
  EXPECT_TRUE(CheckedPath::makeFolders(own.path() / "MINE" / "CR").ok());
  EXPECT_TRUE(fs::is_directory(home.path() / "CR"));
}

// A user's own link in the shared folder, moved by the other user to a name the program writes
// (the bank's CSV file, a settings file), is refused: the file it leads to is not replaced. Her own
// link in a folder only she may write keeps working.
TEST_F(LinkRuleTest, AnOwnLinkIsFollowedOnlyWhereNobodyElseCouldHaveMovedIt) {
  fs::create_directories(data / "REPORTS" / "RPTINI");
  qev_testing::shareWithOffice(data / "REPORTS");
  qev_testing::shareWithOffice(data / "REPORTS" / "RPTINI");
  const fs::path moved[] = {data / "CHECKS.CSV", data / "REPORTS" / "RPTINI" / "QUINDLE.INI"};
  for (const fs::path& name : moved) {
    SCOPED_TRACE(name.string());
    fs::create_symlink(profile, data / "upload.lnk");
    ASSERT_TRUE(
        asColleague([&] { return ::rename((data / "upload.lnk").c_str(), name.c_str()) == 0; }));
    std::string reason;
    EXPECT_EQ(writeFileWhole(name, "[BANK]\r\n", WholeFileOptions(), &reason), EACCES);
    EXPECT_EQ(reason, name.string() + " is a symbolic link in a folder other users can write");
    EXPECT_FALSE(readCheckedFile(name, 100));
    expectHomeUntouched();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(name)));
    fs::remove(name);
  }
  const fs::path target = own.path() / "upload.csv";
  fs::create_symlink(target, own.path() / "CHECKS.CSV");
  EXPECT_EQ(writeFileWhole(own.path() / "CHECKS.CSV", "1,2\r\n", WholeFileOptions()), 0);
  EXPECT_EQ(slurp(target), "1,2\r\n");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(own.path() / "CHECKS.CSV")));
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
    fs::path read = {};  // the name read, when not `name`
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
         fs::create_symlink("/dev/zero", own.path() / "record");
         return true;
       },
       false, "/dev/zero", "is not a plain file", own.path() / "record"},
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
    const fs::path read = c.read.empty() ? name : c.read;
    EXPECT_FALSE(readCheckedFile(read, 100, c.thisUsersOnly, &reason));
    EXPECT_EQ(reason, c.refused.string() + " " + c.why);
    fs::remove(read);
  }
  expectHomeUntouched();
}

}  // namespace
}  // namespace rt
