/*
 * Runs work in a forked child that drops to another user and sends its text result back through a
 * pipe, which the parent reads to the end before reaping the child.
 */
#include "testing/other_user.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace qev_testing {

bool canActAsOtherUsers() {
  return ::geteuid() == 0;
}

std::string asUser(uid_t user, const std::function<std::string()>& work, mode_t umask, gid_t group,
                   const std::vector<gid_t>& groups) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string text;
    // Groups go first and the user id last: once setuid drops root, the child may no longer change
    // its groups.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(group) != 0 ||
        ::setuid(user) != 0) {
      text = "cannot act as user " + std::to_string(user);
    } else {
      ::umask(umask);
      try {
        text = work();
      } catch (const std::exception& e) {
        text = e.what();
      }
    }
    (void)!::write(pipe[1], text.data(), text.size());
    _exit(0);
  }
  ::close(pipe[1]);
  // With its own write end closed, the parent's read loop ends at end of file once the child
  // exits.
  std::string text;
  char part[512];
  ssize_t n;
  while ((n = ::read(pipe[0], part, sizeof part)) > 0) text.append(part, static_cast<size_t>(n));
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  return text;
}

}  // namespace qev_testing
