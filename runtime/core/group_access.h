#pragma once
// Whether every member of a group may read a file, or enter a folder, judged for each member
// (group_members.h) as the kernel judges him: root may; the file's owner by the owner's bits;
// else a user the access list (ACL) names by his entry, as far as the list's mask lets it; else,
// when he is in the file's group or in a group the list names, by those entries alone (any of them
// granting the right, as far as the mask lets it), never by what other users may; else by what
// other users may. Without an access list the mode bits stand for the owner, the file's group and
// the others.
//
// Thread-safety: safe from any thread.

#include <sys/stat.h>
#include <sys/types.h>

#include <vector>

#include "runtime/core/core_export.h"
#include "runtime/core/group_members.h"

namespace rt {

enum class GroupAccess {
  Granted,
  Denied,              // to a member, by the mode bits
  DeniedByAccessList,  // to a member, by the entry's access list
  Unknown,             // its access list could not be read
};

// For the file or folder open as `fd` (an O_PATH descriptor will do), whose status is `st`: whether
// every one of `members` has `right`, given as the bit for other users (S_IROTH to read,
// S_IXOTH to enter).
RT_CORE_API GroupAccess groupAccess(int fd, const struct stat& st,
                                    const std::vector<GroupMember>& members, mode_t right);

}  // namespace rt
