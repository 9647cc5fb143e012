#pragma once
// Files and folders the program makes in a folder several users share. A folder its group may
// write is shared by the members of that group (an office's data folder): what one member makes
// there must stay writable for the others whatever that member's umask, and carries the folder's
// group, also where the folder does not hand its group down by itself (no set-group-id bit).
// The folders the program makes on the way to a file are made by the link rule's walk
// (checked_path.h), which gives them these groups and modes.
// Thread-safety: safe from any thread.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/core/core_export.h"

namespace rt {

// The group of the folder open as `folderFd` (an O_PATH descriptor will do) when its group may
// write it (a shared folder); none otherwise.
RT_CORE_API std::optional<gid_t> sharedFolderGroupAt(int folderFd);

// The permission bits of a new file in the folder open as `folderFd` asked for as `mode`: a file
// the group may read gets group write too where the folder is group-writable.
RT_CORE_API mode_t sharedFileModeAt(int folderFd, mode_t mode);

// Gives the file just made, open as `fd`, in the folder open as `folderFd` the permission bits
// sharedFileModeAt(mode) and, where the folder is group-writable, the folder's group; 0 or the
// errno of a failed change of the bits (a group that cannot be given is left as it is).
RT_CORE_API int shareNewFile(int fd, int folderFd, mode_t mode);

// Why this user may not make or remove files in `folder` ("Permission denied"); empty when it may.
RT_CORE_API std::string folderWriteProblem(const std::filesystem::path& folder);

// Gives the folder just made as `name` in the folder open as `parentFd` the group and group write
// of its parent where the parent is group-writable. The folder is opened without following a
// link put in its place meanwhile, and changed only when it is this user's.
RT_CORE_API void shareMadeFolder(int parentFd, const char* name);

}  // namespace rt
