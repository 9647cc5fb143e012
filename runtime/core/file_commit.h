#pragma once
// The last steps of writing a file whole: a complete temporary file, already flushed to the disk,
// takes the final name by a rename, and the folder is then flushed too, so that the new name (and
// not only the bytes) survives a power loss or a system crash. Also the check every writer makes
// before it replaces an existing file, which a rename would otherwise do whatever the file's mode.
// Thread-safety: safe from any thread; the step observer is set by tests before they write.

#include <sys/types.h>

#include <filesystem>

#include "runtime/core/core_export.h"

namespace rt {

// Flushes the folder's entry list to the disk; 0 or the errno of the failure.
RT_CORE_API int syncFolder(const std::filesystem::path& folder);

// Renames `from` over `to` and flushes the folder of `to`; 0 or the errno of a failed rename. A
// folder that cannot be flushed does not undo the rename: the file is complete under its name,
// and reporting it as not written would only make the user write (or append) it a second time.
RT_CORE_API int renameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether an existing target may be replaced: 0 when it does not exist or this user may write it,
// else EACCES (a file without any write permission bit counts as read-only even for root, as a
// write through the file would be refused for everybody else). On 0 `mode` receives the
// permission bits the replacing file should get: the existing file's, else 0644.
RT_CORE_API int checkReplaceable(const std::filesystem::path& target, mode_t& mode);

// The steps of a file write, reported to an observer so that tests can watch them (and stop a
// child process at one of them).
enum class FileStep {
  Reserved,      // an empty file now holds a report's name
  TempCreated,   // the temporary file exists and is empty
  TempComplete,  // every byte is in the temporary file, flushed, before the rename
  Renamed,       // the file has its final name
  FolderSynced,  // the folder holding it is flushed
};
using FileStepObserver = void (*)(FileStep step, const std::filesystem::path& path);
RT_CORE_API void setFileStepObserver(FileStepObserver observer);
RT_CORE_API void reportFileStep(FileStep step, const std::filesystem::path& path);

}  // namespace rt
