#pragma once
// Temporary files and folders that carry the id of the process that made them
// ("<prefix><pid>-..."), so that what a killed process left behind can be recognised and removed
// by the next one.
// Thread-safety: safe from any thread.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/core_export.h"

namespace rt {

// "<prefix><pid>-": the start of a temporary name owned by this process.
RT_CORE_API std::string ownedTempPrefix(std::string_view prefix);

// An entry of a folder named "<prefix><pid>-<rest>".
struct OwnedEntry {
  std::filesystem::path path;
  long pid = 0;
  std::string rest;    // what follows "<pid>-"
  bool ended = false;  // the process no longer runs
};
// The entries of `folder` named "<prefix><pid>-...", errors ignored.
RT_CORE_API std::vector<OwnedEntry> ownedEntries(const std::filesystem::path& folder,
                                                 std::string_view prefix);

// Removes the entries of `folder` named "<prefix><pid>-..." whose process no longer runs, with
// everything in them. Entries of running processes and other names are left alone; errors are
// ignored (another process may be removing the same leftovers). Returns how many were removed.
RT_CORE_API int removeLeftoversOfEndedProcesses(const std::filesystem::path& folder,
                                                std::string_view prefix);

}  // namespace rt
