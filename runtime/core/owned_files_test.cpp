// Temporary files named after their process: those of ended processes are recognised and removed,
// those of running ones and other names are left alone; an INI write tidies its folder so.
#include "runtime/core/owned_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "runtime/core/ini_file.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
long endedPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(OwnedFiles, OnlyWhatEndedProcessesLeftIsRemoved) {
  char pattern[] = "/tmp/qevowned_XXXXXX";
  const fs::path dir = ::mkdtemp(pattern);
  const std::string dead = std::to_string(endedPid());
  const std::string alive = std::to_string(::getpid());
  std::ofstream(dir / (".qev-ini-" + dead + "-a1b2c3")) << "half";
  fs::create_directories(dir / (".qev-ini-" + dead + "-folder") / "inside");
  std::ofstream(dir / (".qev-ini-" + alive + "-d4e5f6")) << "mine";
  std::ofstream(dir / ".qev-ini-notapid-x") << "other";
  std::ofstream(dir / "settings.ini") << "[A]\r\nx=1\r\n";

  const std::vector<OwnedEntry> entries = ownedEntries(dir, ".qev-ini-");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(
      std::count_if(entries.begin(), entries.end(), [](const OwnedEntry& e) { return e.ended; }),
      2);

  // The next INI write in the folder removes what the ended process left.
  EXPECT_TRUE(IniFile(dir / "settings.ini").put("A", "y", "2"));
  EXPECT_EQ(names(dir), (std::vector<std::string>{".qev-ini-" + alive + "-d4e5f6",
                                                  ".qev-ini-notapid-x", "settings.ini"}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
