// Logo check benchmark: a picture judged for every member of a data folder's group, the members
// listed from user and group databases of 800 and 8,000 accounts (files of the /etc/passwd and
// /etc/group form: each account with a private group, listed in the folder's group and in a
// shared group), and once from the system's own databases. Run by hand on a Release build:
//   group_members_bench
// Target: 800 members within a second, the time growing in step with the members.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/accounts_source.h"
#include "runtime/core/shared_read.h"
#include "runtime/core/system_accounts.h"
#include "testing/account_files.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFirstUser = 20000;

// Databases of `members` accounts in the folder's group `office`, written under `folder`.
qev_testing::AccountFiles databases(const fs::path& folder, int members, gid_t office) {
  std::ofstream passwd(folder / "passwd"), group(folder / "group");
  std::string listed;
  for (int i = 0; i < members; ++i) {
    const std::string name = "user" + std::to_string(i), id = std::to_string(kFirstUser + i);
    passwd << name << ":x:" << id << ':' << id << "::/home/" << name << ":/bin/sh\n";
    group << name << ":x:" << id << ":\n";
    listed += (i == 0 ? "" : ",") + name;
  }
  group << "office:x:" << office << ':' << listed << '\n';
  group << "shared:x:" << kFirstUser - 1 << ':' << listed << '\n';
  return {folder / "passwd", folder / "group"};
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The check of `picture` for the data folder `data` with the members from `accounts`.
void timeCheck(const char* what, const fs::path& picture, const fs::path& data,
               const rt::AccountsSource& accounts) {
  const auto t0 = std::chrono::steady_clock::now();
  const rt::DataFolderInput in = rt::readForDataFolder(picture, data, 1 << 20, accounts);
  std::printf("%-28s %8.3f s  %s\n", what, seconds(t0), in.bytes ? "taken" : in.reason.c_str());
}

}  // namespace

int main() {
  qev_testing::TempFolder folder("qevbench");
  const fs::path data = folder.path() / "data", picture = data / "logo.png";
  fs::create_directories(data);
  std::ofstream(picture) << "picture";
  ::chmod(picture.c_str(), 0644);
  struct stat st {};
  if (::stat(data.c_str(), &st) != 0) return 1;
  for (const int members : {800, 8000}) {
    const fs::path at = folder.path() / std::to_string(members);
    fs::create_directories(at);
    const std::string what = std::to_string(members) + " members (files)";
    timeCheck(what.c_str(), picture, data, databases(at, members, st.st_gid));
  }
  timeCheck("the system's databases", picture, data, rt::systemAccounts());
  return 0;
}
