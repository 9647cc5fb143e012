#include "host/session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "host/commands.h"
#include "testing/other_user.h"
#include "testing/temp_folder.h"

namespace host {
namespace {

// A folder this user may not write ends qev with its name and the reason, whether a run is to use
// it as its data folder or `qev seed` is to make a data folder in it.
TEST(Session, AFolderThatCannotBeWrittenIsNamed) {
  if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
  const qev_testing::TempFolder temp("session");
  ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);  // root's: others may only look in
  const struct {
    const char* command;
    std::string said;
  } cases[] = {
      {"run",
       "the data folder " + temp.string() + " cannot be written by this user (Permission denied)"},
      {"seed", "the folder " + temp.string() + "/NEW cannot be created: Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    HostOptions o;
    o.command = c.command;
    o.dataFolder = temp.string();
    o.arguments = {temp.string() + "/NEW"};
    const std::string said = qev_testing::asUser(qev_testing::kColleagueUser, [&] {
      std::ostringstream out;
      if (o.command == "run")
        applySession(o);  // as every run begins
      else
        runCommand(o, out);
      return std::string("ok");
    });
    EXPECT_EQ(said, c.said);
  }
}

}  // namespace
}  // namespace host
