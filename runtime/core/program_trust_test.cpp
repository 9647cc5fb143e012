// Which files may say what runs as this user: a program, or the settings naming it, that another
// user could change is refused, naming the entry that makes it so.
#include "runtime/core/program_trust.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "testing/other_user.h"
#include "testing/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using qev_testing::kColleagueUser;

// The refusal's end for an entry any user may write, and for one its group may write (a folder
// made here has this process's group).
const std::string kAnyUser = " can be written by other users (any user)";
// Builds the refusal's end for a group-writable entry; a folder made here takes this process's
// effective group, and the group's name is used unless the lookup fails, in which case the number
// is used, as the code under test does.
std::string byOwnGroup() {
  const struct group* own = ::getgrgid(::getegid());
  return " can be written by other users (the members of group " +
         (own ? std::string(own->gr_name) : std::to_string(::getegid())) + ")";
}

class ProgramTrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Giving files and links to kColleagueUser needs root, so these tests are skipped without it.
    // The chmod then leaves the test folder writable only by this user, so each case's refusal
    // names its own entry.
    if (!qev_testing::canActAsOtherUsers())
      GTEST_SKIP() << "giving files to another user needs root";
    ::chmod(dir.c_str(), 0755);
  }
  // A program of this user's at `p`, with the mode given.
  static fs::path program(const fs::path& p, mode_t mode = 0755) {
    fs::create_directories(p.parent_path());
    // Only the file's owner and mode matter to the rule, not what it holds. The mode is set
    // afterwards so the umask cannot narrow it.
    std::ofstream(p) << "#!/bin/sh\n";
    ::chmod(p.c_str(), mode);
    return p;
  }
  static fs::path folder(const fs::path& p, mode_t mode) {
    fs::create_directories(p);
    ::chmod(p.c_str(), mode);
    return p;
  }

  qev_testing::TempFolder temp{"qevtrust"};
  const fs::path dir = temp.path();
};

TEST_F(ProgramTrustTest, AProgramIsTrustedOnlyWhenNobodyElseCanChangeItOrItsFolders) {
  struct Case {
    const char* what;
    std::function<fs::path()> make;   // the program named
    std::function<fs::path()> named;  // the entry the refusal names (none: trusted)
    std::string why;
  };
  const Case cases[] = {
      {"this user's program", [&] { return program(dir / "own"); }, nullptr, ""},
      {"a program others may write", [&] { return program(dir / "open", 0777); },
       [&] { return dir / "open"; }, kAnyUser},
      {"a program of another user",
       [&] {
         // A group id of -1 leaves the group unchanged, so only the owner makes this file
         // untrusted.
         const fs::path p = program(dir / "theirs");
         (void)!::chown(p.c_str(), kColleagueUser, static_cast<gid_t>(-1));
         return p;
       },
       [&] { return dir / "theirs"; }, " belongs to another user"},
      {"a program in a folder the group may write",
       [&] { return program(folder(dir / "SETTINGS", 02775) / "wrapper"); },
       [&] { return dir / "SETTINGS"; }, byOwnGroup()},
      {"a program in a sticky folder anybody may write",
       [&] { return program(folder(dir / "tmp", 01777) / "tool"); }, nullptr, ""},
      {"another user's link to this user's program",
       [&] {
         // lchown changes the link itself, not the program it leads to. The link is refused by its
         // lstat even though its target is trusted.
         fs::create_symlink(program(dir / "real"), dir / "link");
         (void)!::lchown((dir / "link").c_str(), kColleagueUser, static_cast<gid_t>(-1));
         return dir / "link";
       },
       [&] { return dir / "link"; }, " is a symbolic link made by another user"},
      {"this user's link to a program others may write",
       [&] {
         // The link is this user's and passes the path check. realpath then leads to the target,
         // whose 0757 mode lets any user write it, so the refusal names the target, not the link.
         fs::create_symlink(program(dir / "target", 0757), dir / "mylink");
         return dir / "mylink";
       },
       [&] { return dir / "target"; }, kAnyUser},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path p = c.make();
    // A case with no `named` is trusted, so both checks must give an empty problem.
    const std::string expected = c.named ? c.named().string() + c.why : "";
    EXPECT_EQ(untrustedFileProblem(p), expected);
    // The path holds a '/', so findTrustedProgram takes it as a path instead of looking it up in
    // PATH.
    const TrustedProgram found = findTrustedProgram(p.string());
    EXPECT_EQ(found.problem, expected);
    EXPECT_FALSE(found.missing);
  }
}

TEST_F(ProgramTrustTest, ANameIsLookedUpOnThePathAndHeldToTheSameRule) {
  const char* before = std::getenv("PATH");
  const std::string saved = before ? before : "";
  // Made 0775, so its own group may write it. The lookup stops at the first executable it meets,
  // here, and refuses it by naming this folder rather than searching on.
  const fs::path shared = folder(dir / "shared-bin", 0775);
  program(shared / "sendmail");
  program(dir / "bin" / "xdg-email");
  ::setenv("PATH", (shared.string() + ":" + (dir / "bin").string()).c_str(), 1);
  const TrustedProgram sendmail = findTrustedProgram("sendmail");
  const TrustedProgram xdgEmail = findTrustedProgram("xdg-email");
  const TrustedProgram missing = findTrustedProgram("no-such-mailer");
  ::setenv("PATH", saved.c_str(), 1);

  EXPECT_EQ(sendmail.problem, shared.string() + byOwnGroup());
  // xdg-email is missing from the first folder, so the lookup goes on to the second one, which
  // passes the rule.
  EXPECT_EQ(xdgEmail.path, dir / "bin" / "xdg-email");
  EXPECT_EQ(xdgEmail.problem, "");
  // The name is in neither folder, so the program is reported as missing with a "not found"
  // problem.
  EXPECT_TRUE(missing.missing);
  EXPECT_NE(missing.problem, "");
}

}  // namespace
}  // namespace rt
