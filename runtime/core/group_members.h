#pragma once
// The members of a group as the system knows them, each as the kernel sees him when he opens a
// file: his user id and every group he is in. The user database and the group database (NSS:
// /etc/passwd and /etc/group, or a directory service) say who they are: the users the group lists
// as its members and the users whose account has it as their first group, each with the groups
// getgrouplist gives him. Beside them stands one who holds the group alone, with no user id a file
// could name (a user the databases do not know, a program run with the group): what the group's
// own entries grant him, they grant every member the databases do not list.
//
// Thread-safety: safe from any thread; the walk over the user database is serialised within this
// process.

#include <sys/types.h>

#include <optional>
#include <vector>

#include "runtime/core/core_export.h"

namespace rt {

struct GroupMember {
  std::optional<uid_t> user;  // none: the one who holds the group alone
  std::vector<gid_t> groups;  // every group he is in, the group itself among them
};

// The members of `group`, the one who holds it alone last; none when the databases cannot be read.
RT_CORE_API std::optional<std::vector<GroupMember>> groupMembers(gid_t group);

}  // namespace rt
