#pragma once
// Files read because a data folder or its settings name them (a logo) and put into what a run
// writes there. Whoever may write the folder's settings may name any file, and the run reads it as
// the user running the program; so such a file is read once, its bytes kept for all the run does
// with it, under the link rule (rt::CheckedPath: no link of another user followed, a plain file
// only, never waiting on a pipe, up to a size), with a ".." of the name resolved on the name before
// the walk (never walked on disk). Wherever it lies (inside the data folder too), the file is taken
// only when the folder's group could read it anyway: the file read has one name (a hard link put
// into the folder says nothing of who may read it by its other name), every member of the folder's
// group may read it, and the folders it really is in can be entered by every member (looked at
// from its open folder up, not by name, up to the data folder when it lies in it: whoever cannot
// enter the data folder or a folder above it cannot read the output either). Each member, with
// every other group he is in (rt::groupMembers: as login makes them; a file is refused when they
// cannot be listed), is judged as the system judges him (rt::groupAccess): by the mode bits, or
// by the entries of an access list (ACL) where the file or a folder has one, since its mode's
// group bits are then only the list's mask; a member kept out by a group of his own, or by the
// file's group, is kept out though others may read it.
// Otherwise a file of the user's own (a picture in her home, or in a private folder of hers inside
// the data folder) would end up in a PDF the whole group reads.
//
// Thread-safety: pure functions over the file system; safe from any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/core/accounts_source.h"
#include "runtime/core/core_export.h"
#include "runtime/core/system_accounts.h"

namespace rt {

struct DataFolderInput {
  std::optional<std::string> bytes;  // the file's bytes; none when refused or unreadable
  std::string refusal;  // why the rules refused it, naming the file; empty when the file was
                        // read, or could not be read at all (missing, a name too long)
  std::string reason;   // why there are no bytes, naming the file: the refusal, or why it could
                        // not be read ("/d/logo.png cannot be read: No such file or directory")
};

// `path` made absolute (from the current folder) with its "." and ".." taken out on the name.
RT_CORE_API std::filesystem::path withoutUpSteps(const std::filesystem::path& path);

// Reads `path` (named by the data folder `dataFolder` or its settings) as above, the members of
// the folder's group listed from `accounts`.
RT_CORE_API DataFolderInput readForDataFolder(const std::filesystem::path& path,
                                              const std::filesystem::path& dataFolder, size_t limit,
                                              const AccountsSource& accounts = systemAccounts());

}  // namespace rt
