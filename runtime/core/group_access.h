#pragma once
// Whether the members of a group may read a file, or enter a folder, judged as the kernel judges
// it: by the mode bits, or, for an entry with a POSIX access list (ACL), by the list's entries,
// since the mode's group bits then show only the list's mask. A member of the group is judged by
// the entry's group entry when the entry has that group (or the list names that group), else as
// any other user; and, as any member may also be a user the list names, every named user's entry
// must grant the right too. Each entry of the list counts as the kernel counts it: as far as the
// mask lets it.
//
// Thread-safety: safe from any thread.

#include <sys/stat.h>
#include <sys/types.h>

#include "runtime/core/core_export.h"

namespace rt {

enum class GroupAccess {
  Granted,
  Denied,              // by the mode bits
  DeniedByAccessList,  // by the entry's access list
  Unknown,             // its access list could not be read
};

// For the file or folder open as `fd` (an O_PATH descriptor will do), whose status is `st`: whether
// every member of `group` has `right`, given as the bit for other users (S_IROTH to read,
// S_IXOTH to enter).
RT_CORE_API GroupAccess groupAccess(int fd, const struct stat& st, gid_t group, mode_t right);

}  // namespace rt
