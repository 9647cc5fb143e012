#pragma once
// Where the user and group databases are read from: the system's (system_accounts.h), or files of
// the /etc/passwd and /etc/group form a test names. Each is read whole, entry by entry, as it
// stands: a group split over several entries of one id, or one id under several names, comes as
// every entry there is.
//
// Thread-safety: as each implementation says.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/core_export.h"

namespace rt {

struct GroupEntry {
  std::string name;
  gid_t id;
  std::vector<std::string> members;  // the account names it lists
};

struct AccountEntry {
  std::string name;
  uid_t user;
  gid_t firstGroup;
};

class RT_CORE_API AccountsSource {
 public:
  virtual ~AccountsSource() = default;
  // Every entry of the group database; none when it cannot be read.
  virtual std::optional<std::vector<GroupEntry>> groups() const = 0;
  // Every entry of the user database; none when it cannot be read.
  virtual std::optional<std::vector<AccountEntry>> accounts() const = 0;
};

}  // namespace rt
