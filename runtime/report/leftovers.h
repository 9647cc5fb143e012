#pragma once
// Temporary files and folders that carry the id of the process that made them, so that what a
// killed process left behind can be recognised and removed by the next one.

#include <filesystem>
#include <string>
#include <string_view>

namespace rt::report {

// "<prefix><pid>-": the start of a temporary name owned by this process.
std::string ownedTempPrefix(std::string_view prefix);

// Removes the entries of `folder` named "<prefix><pid>-..." whose process no longer runs, with
// everything in them. Entries of running processes and other names are left alone; errors are
// ignored (another process may be removing the same leftovers). Returns how many were removed.
// Thread-safety: safe from any thread.
int removeLeftoversOfEndedProcesses(const std::filesystem::path& folder, std::string_view prefix);

}  // namespace rt::report
