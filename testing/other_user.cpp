#include "testing/other_user.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

namespace qev_testing {

bool canActAsOtherUser() {
  return ::geteuid() == 0;
}

void shareWithOtherUser(const std::filesystem::path& folder) {
  if (::chown(folder.c_str(), ::geteuid(), kOtherUser) != 0 || ::chmod(folder.c_str(), 02775) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot share " + folder.string());
}

bool asOtherUser(const std::function<bool()>& step) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
      ::_exit(2);
    ::_exit(step() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

bool otherUsersLink(const std::filesystem::path& target, const std::filesystem::path& at) {
  return asOtherUser([&] { return ::symlink(target.c_str(), at.c_str()) == 0; });
}

}  // namespace qev_testing
