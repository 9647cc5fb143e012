#pragma once
// What a colleague of the office group leaves in a shared data folder, for the tests of what one
// user can make another's runs do (testing/other_user.h: acting as another OS user needs root).
// Thread-safety: call from the test's thread (the colleague's work runs in a child process).

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "testing/other_user.h"

namespace qev_testing {

// Makes `folder` one the office shares: of its group, group-writable and set-group-id.
inline void shareWithOffice(const std::filesystem::path& folder) {
  if (::chown(folder.c_str(), static_cast<uid_t>(-1), kOfficeGroup) != 0 ||
      ::chmod(folder.c_str(), 02775) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot share " + folder.string());
}

// Whether `step` succeeded, done by the colleague.
inline bool asColleague(const std::function<bool()>& step) {
  return asUser(kColleagueUser, [&] { return step() ? std::string() : std::strerror(errno); })
      .empty();
}

// A symbolic link at `at` to `target`, made by the colleague.
inline bool colleaguesLink(const std::filesystem::path& target, const std::filesystem::path& at) {
  return asColleague([&] { return ::symlink(target.c_str(), at.c_str()) == 0; });
}

}  // namespace qev_testing
