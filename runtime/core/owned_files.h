#pragma once
// Temporary files and folders that name the process that made them, so that what a killed process
// left behind can be recognised and removed by the next one, and nothing of a process that still
// runs (on this machine or on another one sharing the folder) ever is.
//
// The owner is in the name: "<prefix><machine>.<pid>.<start>.<random>-<rest>", where <machine> is a
// hash of the host name, the boot id (/proc/sys/kernel/random/boot_id) and the pid namespace, <pid>
// the process id and <start> the process's start time (clock ticks after boot, /proc/<pid>/stat). A
// pid means something only on the machine, boot and namespace it was given in; the start time
// tells the process from a later one that got the same pid. Anybody can work the owner part out
// from /proc; <random> (64 bits from the kernel's random source, new for every name) is what no
// other user can, so nobody can put a link or file under a name before the process makes it.
//
// An entry counts as ended only when it is certainly this machine's (same host, boot and pid
// namespace) and its process is gone, is a zombie, or its pid now belongs to a process that
// started at another time. Entries of other machines, of an earlier boot, or whose name carries no
// owner in this form are never removed. Removing one never follows a symbolic link: a link is
// removed as the link it is, and a folder is emptied through descriptors opened without following
// one, so an entry replaced meanwhile cannot turn the removal on files elsewhere.
// Thread-safety: safe from any thread.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/core_export.h"

namespace rt {

class CheckedPath;

// "<prefix><machine>.<pid>.<start>.<random>-": the start of a new name owned by this process, with
// a random part of its own at every call. A file under it is made exclusively (O_EXCL |
// O_NOFOLLOW).
RT_CORE_API std::string ownedTempPrefix(std::string_view prefix);

// 16 hexadecimal digits from the kernel's random source.
RT_CORE_API std::string randomName();

// An entry of a folder named "<prefix><machine>.<pid>.<start>.<random>-<rest>" (the random part
// may be missing in names made by earlier versions).
struct OwnedEntry {
  std::filesystem::path path;
  long pid = 0;
  std::string rest;    // what follows the owner and its "-"
  std::string random;  // the name's random part (empty in names made by earlier versions)
  bool ended = false;  // made on this machine by a process that has certainly ended
  bool mine = false;   // made by this process
};
// The entries of `folder` named "<prefix><owner>-...", errors ignored. The folder is resolved
// under the link rule (checked_path.h); one the rule refuses has no entries.
RT_CORE_API std::vector<OwnedEntry> ownedEntries(const std::filesystem::path& folder,
                                                 std::string_view prefix);
// The same in a folder resolved already; the entries' paths start with `shownAs`.
RT_CORE_API std::vector<OwnedEntry> ownedEntriesIn(const CheckedPath& folder,
                                                   std::string_view prefix,
                                                   const std::filesystem::path& shownAs);

// Removes the entries of `folder` named "<prefix><owner>-..." whose process has ended, with
// everything in them. An entry somebody holds an flock on (a page folder while its report is
// shown) is left alone too, as are entries of running or unknown processes and other names; errors
// are ignored (another process may be removing the same leftovers). Returns how many were removed.
RT_CORE_API int removeLeftoversOfEndedProcesses(const std::filesystem::path& folder,
                                                std::string_view prefix);
// The same in a folder resolved already (and held open) under the link rule.
RT_CORE_API int removeLeftoversIn(const CheckedPath& folder, std::string_view prefix);

// Removes `path` and, when it is a folder, everything in it, never following a symbolic link
// (see above; the folder holding it is resolved under the link rule); false when it could not all
// be removed.
RT_CORE_API bool removeTree(const std::filesystem::path& path);

}  // namespace rt
