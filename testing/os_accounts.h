#pragma once
// Groups and users of the operating system made for one test (groupadd, useradd: the user and
// group databases the program asks) and removed with the object. Names carry the process id, so
// tests running at once never share one. Only root may make them: the tests that need it skip
// without it (canActAsOtherUsers(), testing/other_user.h).
// Thread-safety: one object per test, used on the test's thread.

#include <sys/types.h>

#include <string>
#include <vector>

namespace qev_testing {

class OsAccounts {
 public:
  OsAccounts() = default;
  ~OsAccounts();
  OsAccounts(const OsAccounts&) = delete;
  OsAccounts& operator=(const OsAccounts&) = delete;

  // A new group; its id. Throws when it cannot be made.
  gid_t group(const std::string& name);
  // A new user (no home, no login) whose first group is `firstGroup` and who is also in `others`;
  // his id. Throws when he cannot be made.
  uid_t user(const std::string& name, gid_t firstGroup, const std::vector<gid_t>& others);

 private:
  std::string unique(const std::string& name) const;
  std::vector<std::string> users_, groups_;
};

}  // namespace qev_testing
