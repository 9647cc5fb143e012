#pragma once
// Temporary files and folders that carry the id of the process that made them, so that what a
// killed process left behind can be recognised and removed by the next one; and the owner marks
// of reserved report names.
//
// A report's name is reserved by an empty file under that name (pdf_naming.h). Its owner is
// recorded beside it, before the name is taken, in an empty mark ".qev-reserved-<pid>-<name>".
// When the owner ends without writing the report, the next run in the folder removes the empty
// file, so the name is free again.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt::report {

// Temporary PDF documents: ".qev-pdf-<pid>-XXXXXX.part" beside the final name.
inline constexpr const char* kPdfTempPrefix = ".qev-pdf-";

// "<prefix><pid>-": the start of a temporary name owned by this process.
std::string ownedTempPrefix(std::string_view prefix);

// An entry of a folder named "<prefix><pid>-<rest>".
struct OwnedEntry {
  std::filesystem::path path;
  long pid = 0;
  std::string rest;    // what follows "<pid>-"
  bool ended = false;  // the process no longer runs
};
// The entries of `folder` named "<prefix><pid>-...", errors ignored.
std::vector<OwnedEntry> ownedEntries(const std::filesystem::path& folder, std::string_view prefix);

// Removes the entries of `folder` named "<prefix><pid>-..." whose process no longer runs, with
// everything in them. Entries of running processes and other names are left alone; errors are
// ignored (another process may be removing the same leftovers). Returns how many were removed.
// Thread-safety: safe from any thread.
int removeLeftoversOfEndedProcesses(const std::filesystem::path& folder, std::string_view prefix);

// Records this process as the owner of the name about to be reserved; false when the mark cannot
// be made (the reservation should then not be made either).
bool markReservation(const std::filesystem::path& reserved);
// Removes this process's mark of the name (the report was written or the name given up).
void releaseReservation(const std::filesystem::path& reserved);
// In `folder`: the empty reserved files of ended owners (unless a running process has reserved the
// same name meanwhile) and their marks, the marks this process no longer needs, and the
// temporary documents of ended processes. Returns how many reserved files were removed.
// Thread-safety: safe from any thread.
int removeReservationsOfEndedProcesses(const std::filesystem::path& folder);

}  // namespace rt::report
