#pragma once
// The members of a group as the system makes them at login, each as the kernel sees him when he
// opens a file: his user id and every group he is in. The group database and the user database
// (system_accounts.h: NSS, /etc/group and /etc/passwd or a directory service) are each read whole
// once: every account whose first group it is, and every account name that an entry with the
// group's id lists (a group split over several lines of one id, or one id under several names,
// counts every entry), each account name with the groups of its own: its first group and every
// group entry that lists the name, as login gives them. Two account names of one user id are two
// members, each judged with his own groups. Beside them stands one who holds the group alone,
// with no user id a file could name (a program run with the group): what the group's own entries
// grant him, they grant every member the databases do not list. Linear in the size of the
// databases.
//
// Thread-safety: safe from any thread, as the accounts source is.

#include <sys/types.h>

#include <optional>
#include <vector>

#include "runtime/core/accounts_source.h"
#include "runtime/core/core_export.h"
#include "runtime/core/system_accounts.h"

namespace rt {

struct GroupMember {
  std::optional<uid_t> user;  // none: the one who holds the group alone
  std::vector<gid_t> groups;  // every group he is in, the group itself among them
};

// The members of `group`, the one who holds it alone last. None when they cannot be listed: a
// database cannot be read, the group database has no entry with the group's id (what a database
// that cannot be opened answers too), or a name the group lists has no account.
RT_CORE_API std::optional<std::vector<GroupMember>> groupMembers(
    gid_t group, const AccountsSource& accounts = systemAccounts());

}  // namespace rt
