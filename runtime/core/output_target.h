#pragma once
// The program's own files, which no output of a run (a CSV or bank file, a PDF, any export) may
// replace, whatever name was typed or set: the data file and SQLite's files beside it, lock files,
// the program's temporary, record and reservation files, and settings files. A name is checked
// where the file would really go: in the folder a writer holds open (rt::CheckedPath, links
// followed under the link rule), by identity, so that another spelling of the same folder (a link
// of this user, a second mount, "./", upper case) or a second name of the data file changes
// nothing.
//
// Thread-safety: reads rt::Paths and the file system only; safe from any thread.

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

// The data file's name in the data folder; its journal and SQLite's "-wal" and "-shm" files
// carry it as the start of their names.
inline constexpr std::string_view kDataFileName = "qevdata.sqlite";

// Whether `name`, in a folder that holds the program's files (the data folder or a settings
// folder), names one of them: the data file or SQLite's file beside it ("qevdata.sqlite-wal"; a
// name that only starts "qevdata" is none of them), a lock file
// (".LCK", ".lock"), a settings file (".INI"), a temporary file of a writer (".writing", ".part")
// or one of the program's marks and records (".qev-..."). Letter case does not matter.
RT_CORE_API bool namesOwnFile(std::string_view name);

// Why an output file may not be written as `name` in the folder open as `folderFd` (an O_PATH
// descriptor will do), shown as `shown`: "<shown> is one of the program's own files (...)". It
// may not when the folder is the data folder or one of the settings folders (the program's, the
// current one, REPORTS/RPTINI, the user's own) and namesOwnFile(name), and when what the name
// holds is the data file or one beside it (by device and inode). Empty when it may. (The
// program's own writers name their temporary documents ".qev-..." in other folders; a name typed
// or set is refused that start everywhere by rt::fileNameProblem.)
RT_CORE_API std::string outputTargetRefusal(int folderFd, const std::string& name,
                                            const std::filesystem::path& shown);

}  // namespace rt
