#pragma once
// The owner marks of reserved report names (the temporary files of killed runs themselves are
// recognised by runtime/core/owned_files.h).
//
// A report's name is reserved by an empty file under that name (pdf_naming.h). Its owner is
// recorded beside it, before the name is taken, in an empty mark ".qev-reserved-<owner>-<name>"
// (the owner as owned_files.h names it: machine, pid, start time and a random part). When the owner
// ends without writing the report, the next run on the same machine removes the empty file, so the
// name is free again; the reservation of a run on another machine sharing the folder is never taken
// away.

#include <filesystem>

#include "runtime/core/owned_files.h"
#include "runtime/report/report_export.h"

namespace rt {
class CheckedPath;
}

namespace rt::report {

// Temporary PDF documents: ".qev-pdf-<owner>-.part" beside the final name.
inline constexpr const char* kPdfTempPrefix = ".qev-pdf-";

// Records this process as the owner of the name about to be reserved, in its folder opened as
// `folder` (the mark made exclusively, under a name with a random part); false when the mark cannot
// be made (the reservation should then not be made either).
RT_REPORT_API bool markReservation(const std::filesystem::path& reserved, int folder);
// Removes this process's mark of the name (the report was written or the name given up).
RT_REPORT_API void releaseReservation(const std::filesystem::path& reserved);
// In `folder`, resolved under the link rule (checked_path.h; nothing is done in a folder the rule
// refuses): the empty reserved files of ended owners (unless a running process has reserved the
// same name meanwhile, and only a file of the user who made its mark) and their marks, the marks
// this process no longer needs, and the temporary documents of ended processes. Returns how many
// reserved files were removed. Thread-safety: safe from any thread.
RT_REPORT_API int removeReservationsOfEndedProcesses(const std::filesystem::path& folder);
// The same in a folder resolved already and held open.
RT_REPORT_API int removeReservationsOfEndedProcesses(const CheckedPath& folder);

}  // namespace rt::report
