/*
 * Makes test groups and users by running groupadd and useradd under a per-process name, looks
 * their ids up in the system databases, and keeps each name it made so the destructor can delete
 * them.
 */
#include "testing/os_accounts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace qev_testing {

namespace {

// Runs `command` (names made here only: letters, digits and commas); false when it failed.
bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

OsAccounts::~OsAccounts() {
  // Users go before groups, each newest first, since groupdel refuses a group that is still some
  // user's primary group; failures are ignored.
  for (auto u = users_.rbegin(); u != users_.rend(); ++u) run("userdel " + *u);
  for (auto g = groups_.rbegin(); g != groups_.rend(); ++g) run("groupdel " + *g);
}

std::string OsAccounts::unique(const std::string& name) const {
  // For example, pid 4321 and "clerk" give "qevt4321clerk".
  return "qevt" + std::to_string(::getpid()) + name;
}

gid_t OsAccounts::group(const std::string& name) {
  const std::string full = unique(name);
  if (!run("groupadd " + full)) throw std::runtime_error("cannot make the group " + full);
  groups_.push_back(full);
  const struct group* g = ::getgrnam(full.c_str());
  if (!g) throw std::runtime_error("the group " + full + " was made but is not known");
  return g->gr_gid;
}

uid_t OsAccounts::user(const std::string& name, gid_t firstGroup,
                       const std::vector<gid_t>& others) {
  const std::string full = unique(name);
  std::string command = "useradd -M -N -s /usr/sbin/nologin -g " + std::to_string(firstGroup);
  // Others {1001, 1002} add " -G 1001,1002"; an empty list adds no -G at all.
  for (size_t i = 0; i < others.size(); ++i)
    command += (i == 0 ? " -G " : ",") + std::to_string(others[i]);
  if (!run(command + " " + full)) throw std::runtime_error("cannot make the user " + full);
  // Recorded only once made, so the destructor deletes nothing this object did not make.
  users_.push_back(full);
  const struct passwd* p = ::getpwnam(full.c_str());
  if (!p) throw std::runtime_error("the user " + full + " was made but is not known");
  return p->pw_uid;
}

}  // namespace qev_testing
