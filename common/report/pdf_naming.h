#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/common_export.h"
#include "runtime/core/date_time.h"

namespace cmn {

// Names and reserves the PDF file of a report run: the data folder, folderAndStem (for example
// "REPORTS\\AR\\PRTSTATEMNT"), the run date as YYMMDD, the first free number 001 to 999 and the
// company code (clipped; nothing when blank), then ".PDF". Example: 5 March 2024, company 01:
// <data folder>/REPORTS/AR/PRTSTATEMNT24030500101.PDF.
//
// The chosen name is reserved by creating the file empty and exclusively, so two runs (threads or
// processes) never pick the same name and no existing file is ever overwritten; the report then
// writes its PDF over the empty file, and a run that writes none should remove it. The reserving
// process is recorded as the name's owner (runtime/report/leftovers.h): the empty file of a run
// that was killed is removed by the next reservation in the folder. A missing
// REPORTS folder is created. The folder is reached, and the name taken, under the link rule
// (rt::CheckedPath): never through another user's link. The name is never cut to a field width.
// When all 999 names exist: the "Max Reached" message and no name. When the file cannot be created
// for another reason (permissions, disk): a message naming the file and the cause, and no name.
// A company code holding a path separator throws std::invalid_argument.
// Thread-safety: safe from any thread.
CMN_API std::optional<std::filesystem::path> ReservePdfFileName(std::string_view folderAndStem,
                                                                std::string_view companyCode,
                                                                rt::Date runDate);

}  // namespace cmn
