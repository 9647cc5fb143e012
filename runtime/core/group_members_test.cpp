// The members of a folder's group are every account login gives the group, each with the groups
// login gives him; when they cannot all be listed, there are none to judge.
#include "runtime/core/group_members.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/account_files.h"
#include "testing/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr gid_t kOffice = 500;

// Each member as "user:group,group" ("-" for the one who holds the group alone), in order.
std::vector<std::string> described(const std::vector<GroupMember>& members) {
  std::vector<std::string> out;
  for (const GroupMember& m : members) {
    std::string text = m.user ? std::to_string(*m.user) : "-";
    for (size_t i = 0; i < m.groups.size(); ++i)
      text += (i == 0 ? ":" : ",") + std::to_string(m.groups[i]);
    out.push_back(text);
  }
  return out;
}

class GroupMembersTest : public ::testing::Test {
 protected:
  // The members of the office group from a user database `passwd` and a group database `group`
  // (the files' text; nullptr: no such file).
  std::optional<std::vector<GroupMember>> membersFrom(const char* passwd, const char* group) {
    const fs::path p = folder.path() / "passwd", g = folder.path() / "group";
    fs::remove(p);
    fs::remove(g);
    if (passwd) std::ofstream(p) << passwd;
    if (group) std::ofstream(g) << group;
    return groupMembers(kOffice, qev_testing::AccountFiles(p, g));
  }
  qev_testing::TempFolder folder{"qevaccounts"};
};

TEST_F(GroupMembersTest, EveryAccountLoginGivesTheGroupWithHisOwnGroups) {
  struct Case {
    const char* what;
    const char* passwd;
    const char* group;
    std::vector<std::string> members;
  };
  const char* twoUsers =
      "ann:x:1001:1001::/:/bin/sh\n"
      "bob:x:1002:1002::/:/bin/sh\n";
  const Case cases[] = {
      {"a group split over two lines of one name and id",
       twoUsers,
       "office:x:500:ann\noffice:x:500:bob\n",
       {"1001:500,1001", "1002:500,1002", "-:500"}},
      {"a second group name with the same id",
       twoUsers,
       "office:x:500:ann\nclerks:x:500:bob\n",
       {"1001:500,1001", "1002:500,1002", "-:500"}},
      {"two account names of one user id, each with the groups that list him",
       "ann:x:1001:1001::/:/bin/sh\nann2:x:1001:600::/:/bin/sh\n",
       "office:x:500:ann,ann2\nsales:x:700:ann2\n",
       {"1001:500,1001", "1001:500,600,700", "-:500"}},
      {"an account whose first group it is, with the groups that list him",
       "carl:x:1003:500::/:/bin/sh\ndan:x:1004:1004::/:/bin/sh\n",
       "office:x:500:\nsales:x:700:carl,dan\n",
       {"1003:500,700", "-:500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::vector<GroupMember>> members = membersFrom(c.passwd, c.group);
    ASSERT_TRUE(members);
    EXPECT_EQ(described(*members), c.members);
  }
}

// Members that cannot all be listed are none: a database that cannot be read, a group database
// with no entry for the group's own id (what a database that cannot be opened answers too), a
// listed name with no account.
TEST_F(GroupMembersTest, MembersThatCannotAllBeListedAreNone) {
  struct Case {
    const char* what;
    const char* passwd;
    const char* group;
  };
  const char* users = "ann:x:1001:1001::/:/bin/sh\n";
  const Case cases[] = {
      {"no group database", users, nullptr},
      {"no user database", nullptr, "office:x:500:ann\n"},
      {"no entry for the group's id", users, "sales:x:700:ann\n"},
      {"an empty group database", users, ""},
      {"a listed name with no account", users, "office:x:500:ann,gone\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(membersFrom(c.passwd, c.group));
  }
  // A database that is a folder cannot be read either.
  fs::create_directories(folder.path() / "dir");
  EXPECT_FALSE(groupMembers(
      kOffice, qev_testing::AccountFiles(folder.path() / "dir", folder.path() / "dir")));
}

}  // namespace
}  // namespace rt
