// Files named by a shared data folder's settings go into what the run writes there only when the
// folder's group could read them anyway, inside the folder too; a colleague's link never leads
// the read out.
#include "runtime/core/shared_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "runtime/core/group_members.h"
#include "testing/account_files.h"
#include "testing/colleague_files.h"
#include "testing/os_accounts.h"
#include "testing/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using qev_testing::kOfficeGroup;

class DataFolderInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
    qev_testing::shareWithOffice(data);
    ::chmod(home.path().c_str(), 0755);
  }
  // A file "picture" at `p`, with the mode and group given.
  static fs::path file(const fs::path& p, mode_t mode, gid_t group = 0) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "picture";
    (void)!::chown(p.c_str(), static_cast<uid_t>(-1), group);
    ::chmod(p.c_str(), mode);
    return p;
  }
  // Gives `p` the access list entries `spec` (setfacl's form, "u:65533:r--,g::---").
  // With `entries` "-d -m", a folder's default list, which the files made in it then carry.
  static fs::path withAcl(const fs::path& p, const std::string& spec, const char* entries = "-m") {
    EXPECT_EQ(
        std::system(
            ("setfacl " + std::string(entries) + " '" + spec + "' '" + p.string() + "'").c_str()),
        0)
        << spec;
    return p;
  }

  qev_testing::TempFolder home{"qevhome"}, folder{"qevdata"};
  const fs::path data = folder.path();
};

TEST_F(DataFolderInputTest, OnlyWhatTheFoldersGroupCouldReadIsTaken) {
  struct Case {
    const char* what;
    std::function<fs::path()> named;  // the path the settings name
    std::string refusal;              // empty: read
  };
  const fs::path home_ = home.path();
  const Case cases[] = {
      {"readable by all", [&] { return file(home_ / "logo.png", 0644); }, ""},
      {"readable by the folder's group",
       [&] {
         fs::create_directories(home_ / "office");
         (void)!::chown((home_ / "office").c_str(), static_cast<uid_t>(-1), kOfficeGroup);
         ::chmod((home_ / "office").c_str(), 0750);
         return file(home_ / "office" / "logo.png", 0640, kOfficeGroup);
       },
       ""},
      {"private to this user", [&] { return file(home_ / "secret.png", 0600); },
       (home_ / "secret.png").string() + " cannot be read by the data folder's group"},
      {"in a folder the group cannot enter",
       [&] {
         fs::create_directories(home_ / "private");
         ::chmod((home_ / "private").c_str(), 0700);
         return file(home_ / "private" / "logo.png", 0644);
       },
       (home_ / "private" / "logo.png").string() + " is in " + (home_ / "private").string() +
           ", which the data folder's group cannot enter"},
      {"a picture of the folder's group inside the data folder",
       [&] { return file(data / "PROGRAM" / "logo.png", 0640, kOfficeGroup); }, ""},
      {"this user's private file inside the data folder",
       [&] { return file(data / "PROGRAM" / "private.png", 0600); },
       (data / "PROGRAM" / "private.png").string() + " cannot be read by the data folder's group"},
      {"in a private folder of hers inside the data folder",
       [&] {
         fs::create_directories(data / "mine");
         ::chmod((data / "mine").c_str(), 0700);
         return file(data / "mine" / "logo.png", 0644);
       },
       (data / "mine" / "logo.png").string() + " is in " + (data / "mine").string() +
           ", which the data folder's group cannot enter"},
      {"a second name in the data folder of a private file",
       [&] {
         fs::create_directories(data / "PROGRAM");
         fs::create_hard_link(file(home_ / "linked.png", 0644), data / "PROGRAM" / "linked.png");
         ::chmod((home_ / "linked.png").c_str(), 0600);
         return data / "PROGRAM" / "linked.png";
       },
       (data / "PROGRAM" / "linked.png").string() + " has more than one name (a hard link)"},
      {"this user's link in the folder to a private file",
       [&] {
         fs::create_directories(data / "PROGRAM");
         fs::create_symlink(file(home_ / "mine.png", 0600), data / "PROGRAM" / "mine.png");
         return data / "PROGRAM" / "mine.png";
       },
       (home_ / "mine.png").string() + " cannot be read by the data folder's group"},
      // An access list: the mode's group bits are its mask, not what the group may do.
      {"a picture shared with one other user only",
       [&] {
         return withAcl(file(home_ / "one.png", 0640, kOfficeGroup),
                        "u:" + std::to_string(qev_testing::kOwnerUser) + ":r--,g::---,o::---");
       },
       (home_ / "one.png").string() +
           " cannot be read by the data folder's group under its access list (ACL)"},
      {"a folder with the group taken out",
       [&] {
         fs::create_directories(home_ / "nogroup");
         (void)!::chown((home_ / "nogroup").c_str(), static_cast<uid_t>(-1), kOfficeGroup);
         ::chmod((home_ / "nogroup").c_str(), 0750);
         withAcl(home_ / "nogroup", "u:" + std::to_string(qev_testing::kOwnerUser) + ":r-x,g::---");
         return file(home_ / "nogroup" / "logo.png", 0644);
       },
       (home_ / "nogroup" / "logo.png").string() + " is in " + (home_ / "nogroup").string() +
           ", which the data folder's group cannot enter under its access list (ACL)"},
      {"a picture readable by all that names a member with no right",
       [&] {
         return withAcl(file(home_ / "named.png", 0644),
                        "u:" + std::to_string(qev_testing::kColleagueUser) + ":---");
       },
       (home_ / "named.png").string() +
           " cannot be read by the data folder's group under its access list (ACL)"},
      {"a picture whose access list lets the group read it",
       [&] {
         return withAcl(file(data / "PROGRAM" / "listed.png", 0640, kOfficeGroup),
                        "u:" + std::to_string(qev_testing::kOwnerUser) + ":rw-");
       },
       ""},
      // A folder's default list is not its own, but every file made in it carries it.
      {"a picture made where the default list names a member with no right",
       [&] {
         fs::create_directories(home_ / "defaulted");
         withAcl(home_ / "defaulted", "u:" + std::to_string(qev_testing::kColleagueUser) + ":---",
                 "-d -m");
         return file(home_ / "defaulted" / "logo.png", 0644);
       },
       (home_ / "defaulted" / "logo.png").string() +
           " cannot be read by the data folder's group under its access list (ACL)"},
      {"a picture made where the default list names only this user",
       [&] {
         fs::create_directories(home_ / "mydefault");
         withAcl(home_ / "mydefault", "u:" + std::to_string(qev_testing::kOwnerUser) + ":rwx",
                 "-d -m");
         return file(home_ / "mydefault" / "logo.png", 0644);
       },
       ""},
      {"a picture of the folder's group that only others may read",
       [&] { return file(data / "PROGRAM" / "others.png", 0604, kOfficeGroup); },
       (data / "PROGRAM" / "others.png").string() + " cannot be read by the data folder's group"},
      {"a colleague's link in the folder to a private file",
       [&] {
         qev_testing::shareWithOffice(data / "PROGRAM");
         EXPECT_TRUE(qev_testing::colleaguesLink(file(home_ / "hers.png", 0600),
                                                 data / "PROGRAM" / "logo2.png"));
         return data / "PROGRAM" / "logo2.png";
       },
       (data / "PROGRAM" / "logo2.png").string() + " is a symbolic link made by another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path named = c.named();
    const DataFolderInput in = readForDataFolder(named, data, 1024);
    EXPECT_EQ(in.refusal, c.refusal);
    // Taken exactly when a member of the group can read it himself.
    EXPECT_EQ(qev_testing::asColleague([&] { return std::ifstream(named).good(); }),
              c.refusal.empty());
    EXPECT_EQ(in.bytes.has_value(), c.refusal.empty());
    if (in.bytes) {
      EXPECT_EQ(*in.bytes, "picture");
    }
  }
  // A missing file is no refusal: there is nothing to leave out.
  const DataFolderInput missing = readForDataFolder(home_ / "none.png", data, 1024);
  EXPECT_FALSE(missing.bytes);
  EXPECT_EQ(missing.refusal, "");
  EXPECT_EQ(missing.reason,
            (home_ / "none.png").string() + " cannot be read: No such file or directory");
}

// Every member of the folder's group is judged as the kernel judges him, with every group he is
// in: one the file's own group or a group its access list names (his private group too) is judged
// by those entries, never by what others may. A file he cannot read himself is refused, though
// any other user may read it.
TEST_F(DataFolderInputTest, EachMemberIsJudgedWithEveryGroupHeIsIn) {
  qev_testing::OsAccounts accounts;
  const gid_t office = accounts.group("o"), other = accounts.group("x"), own = accounts.group("p"),
              notHis = accounts.group("y");
  const uid_t member = accounts.user("m", own, {office, other});
  const fs::path shared = home.path() / "shared";
  fs::create_directories(shared);
  (void)!::chown(shared.c_str(), static_cast<uid_t>(-1), office);
  ::chmod(shared.c_str(), 02775);
  const fs::path home_ = home.path();
  const std::string x = std::to_string(other), p = std::to_string(own), y = std::to_string(notHis);
  struct Case {
    const char* what;
    std::function<fs::path()> named;
    std::string refusal;  // empty: read
  };
  const Case cases[] = {
      {"a named group entry with no right for a group he is in",
       [&] { return withAcl(file(home_ / "x.png", 0644), "g:" + x + ":---"); },
       (home_ / "x.png").string() +
           " cannot be read by the data folder's group under its access list (ACL)"},
      {"his private group kept out",
       [&] { return withAcl(file(home_ / "p.png", 0644), "g:" + p + ":---"); },
       (home_ / "p.png").string() +
           " cannot be read by the data folder's group under its access list (ACL)"},
      {"a file of a group he is in that only others may read",
       [&] { return file(home_ / "x0604.png", 0604, other); },
       (home_ / "x0604.png").string() + " cannot be read by the data folder's group"},
      {"a folder above that keeps a group of his out",
       [&] {
         fs::create_directories(home_ / "xout");
         withAcl(home_ / "xout", "g:" + x + ":---");
         return file(home_ / "xout" / "logo.png", 0644);
       },
       (home_ / "xout" / "logo.png").string() + " is in " + (home_ / "xout").string() +
           ", which the data folder's group cannot enter under its access list (ACL)"},
      {"a group he is not in kept out",
       [&] { return withAcl(file(home_ / "y.png", 0644), "g:" + y + ":---"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path named = c.named();
    const DataFolderInput in = readForDataFolder(named, shared, 1024);
    EXPECT_EQ(in.refusal, c.refusal);
    EXPECT_EQ(in.bytes.has_value(), c.refusal.empty());
    // Taken exactly when he can read it himself, with every group he is in.
    const std::string himself = qev_testing::asUser(
        member, [&] { return std::ifstream(named).good() ? "" : "cannot read"; }, 002, own,
        {own, office, other});
    EXPECT_EQ(himself.empty(), c.refusal.empty()) << himself;
  }
}

// The members come from the whole of both databases, as login makes them: a member the group's
// second line lists, a member under a second name of the group's id, a second account name of one
// user id with groups of his own. Each is judged as the kernel judges him.
TEST_F(DataFolderInputTest, MembersAreThoseLoginGivesTheGroup) {
  const fs::path accounts = home.path() / "accounts";
  fs::create_directories(accounts);
  std::ofstream(accounts / "passwd") << "ann:x:1001:1001::/:/bin/sh\n"
                                        "ann2:x:1001:600::/:/bin/sh\n"
                                        "bob:x:1002:1002::/:/bin/sh\n";
  std::ofstream(accounts / "group") << "office:x:500:ann\n"
                                       "office:x:500:bob\n"
                                       "clerks:x:500:ann2\n"
                                       "sales:x:700:ann2\n";
  const qev_testing::AccountFiles databases(accounts / "passwd", accounts / "group");
  const fs::path shared = home.path() / "shared";
  fs::create_directories(shared);
  (void)!::chown(shared.c_str(), static_cast<uid_t>(-1), 500);
  const fs::path home_ = home.path();
  struct Case {
    const char* what;
    std::function<fs::path()> named;
    std::string refusal;  // empty: read
  };
  const Case cases[] = {
      {"a file of a group only the second account name of a user id is in, that only others read",
       [&] { return file(home_ / "sales.png", 0604, 700); },
       (home_ / "sales.png").string() + " cannot be read by the data folder's group"},
      {"a member the group's second line lists kept out",
       [&] { return withAcl(file(home_ / "bob.png", 0644), "u:1002:---"); },
       (home_ / "bob.png").string() +
           " cannot be read by the data folder's group under its access list (ACL)"},
      {"the first group of an account name the group's second name lists kept out",
       [&] { return withAcl(file(home_ / "g600.png", 0644), "g:600:---"); },
       (home_ / "g600.png").string() +
           " cannot be read by the data folder's group under its access list (ACL)"},
      {"readable by all", [&] { return file(home_ / "all.png", 0644); }, ""},
  };
  const std::optional<std::vector<GroupMember>> members = groupMembers(500, databases);
  ASSERT_TRUE(members);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path named = c.named();
    const DataFolderInput in = readForDataFolder(named, shared, 1024, databases);
    EXPECT_EQ(in.refusal, c.refusal);
    EXPECT_EQ(in.bytes.has_value(), c.refusal.empty());
    // Taken exactly when every member can read it himself.
    bool everyMember = true;
    for (const GroupMember& m : *members) {
      if (!m.user) continue;
      everyMember = everyMember &&
                    qev_testing::asUser(
                        *m.user, [&] { return std::ifstream(named).good() ? "" : "cannot read"; },
                        002, m.groups.front(), m.groups)
                        .empty();
    }
    EXPECT_EQ(everyMember, c.refusal.empty());
  }
}

// When the members of the folder's group cannot be listed, no file is taken: a group database
// that cannot be read, or that has no entry for the folder's own group id.
TEST(DataFolderInput, MembersThatCannotBeListedRefuseTheFile) {
  qev_testing::TempFolder folder{"qevdata"};
  const fs::path data = folder.path(), picture = data / "logo.png";
  std::ofstream(picture) << "picture";
  ::chmod(picture.c_str(), 0644);
  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  std::ofstream(data / "passwd") << "ann:x:1001:1001::/:/bin/sh\n";
  std::ofstream(data / "group") << "other:x:" << st.st_gid + 1 << ":ann\n";
  const qev_testing::AccountFiles unreadable(data / "passwd", data / "missing"),
      noEntry(data / "passwd", data / "group");
  for (const rt::AccountsSource* accounts : {&unreadable, &noEntry}) {
    const DataFolderInput in = readForDataFolder(picture, data, 1024, *accounts);
    EXPECT_FALSE(in.bytes);
    EXPECT_EQ(in.refusal, picture.string() + " cannot be checked: the members of the group " +
                              std::to_string(st.st_gid) + " cannot be listed");
  }
}

// A ".." in a name is taken off the name before the walk, never walked on disk, where after a
// link it would lead to another folder than the name shows.
TEST_F(DataFolderInputTest, UpStepsAreResolvedOnTheNameNotWalked) {
  const fs::path elsewhere = home.path() / "elsewhere";
  fs::create_directories(elsewhere / "inner");
  std::ofstream(elsewhere / "logo.png") << "elsewhere";
  file(data / "PROGRAM" / "logo.png", 0644);
  fs::create_symlink(elsewhere / "inner", data / "PROGRAM" / "inner");
  const DataFolderInput in =
      readForDataFolder(data / "PROGRAM" / "inner" / ".." / "logo.png", data, 1024);
  ASSERT_TRUE(in.bytes) << in.reason;
  EXPECT_EQ(*in.bytes, "picture");
}

}  // namespace
}  // namespace rt
