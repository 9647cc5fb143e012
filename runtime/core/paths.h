#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

// Maps the Windows-style file names the procedures use onto this machine's folders.
//
//   "C:\X\Y"       drive-rooted: under driveRoot()/c/X/Y (one folder per drive letter, lower case)
//   "\NAME.INI"    root of the current drive: under settingsFolder()
//   "NAME.INI"     bare name without a folder: under settingsFolder() (never a system folder)
//   ".\x", "a\b"   relative: under currentFolder()
//   "/abs/path"    already a path of this machine (a forward slash first): kept as it is, never
//                  split at a backslash; only a Windows name joined as text after one of the
//                  folders below ("<data folder>\REPORTS\AR\") is mapped, below that folder
//
// Backslashes become slashes and every component that already exists is matched case-insensitively
// (rt::sameTextNoCase), so "REPORTS\RPTINI\ARRPTS.INI" finds "reports/rptini/ArRpts.ini";
// components that do not exist yet keep the spelling given. Names are never cut to any field width.
// Unset folders default to the process's working folder (settings: $QEV_SETTINGS_DIR, else the
// working folder); the drive root defaults to settingsFolder()/drives.
// Thread-safety: all members are static and safe to call from any thread (one process-wide mutex).
class RT_CORE_API Paths {
 public:
  static void setDataFolder(std::filesystem::path folder);
  static void setProgramFolder(std::filesystem::path folder);
  static void setSettingsFolder(std::filesystem::path folder);
  static void setCurrentFolder(std::filesystem::path folder);
  static void setDriveRoot(std::filesystem::path folder);

  static std::filesystem::path dataFolder();     // GLO:DATADRV
  static std::filesystem::path programFolder();  // where CSVCR.INI and the like live
  static std::filesystem::path
  settingsFolder();  // bare INI names: WIN.INI, RIROVEDU.INI, \DATADRV.INI
  static std::filesystem::path currentFolder();  // ".\" names
  static std::filesystem::path driveRoot();      // parent of the per-drive folders for "C:\..."

  // Maps one Windows path by the rules above.
  static std::filesystem::path resolve(std::string_view windowsPath);
  // The name of a file in a folder the user typed or chose (a CSV folder): a folder of this
  // machine ("/home/ann/csv") is joined with a slash, so the file lands inside it and not beside it
  // under a name holding a backslash; any other folder ("C:\DOCS") with a backslash, as written.
  static std::string inFolder(std::string_view folder, std::string_view name);
  // A path relative to the data folder, e.g. underData("REPORTS\\RPTINI\\ARRPTS.INI").
  static std::filesystem::path underData(std::string_view rel);
  // A path relative to the program folder, e.g. underProgram("CSVCR.INI").
  static std::filesystem::path underProgram(std::string_view rel);

  // Joins rel (Windows or slash separators) onto base, matching existing components
  // case-insensitively.
  static std::filesystem::path joinCaseInsensitive(const std::filesystem::path& base,
                                                   std::string_view rel);

  // Restores every folder to its default (tests).
  static void reset();

 private:
  static std::filesystem::path keepMachinePath(const std::string& path);
};

}  // namespace rt
