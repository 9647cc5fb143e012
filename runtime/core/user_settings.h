#pragma once
// The settings of the user running the program, as opposed to those of the data folder: what a
// user's own desktop decides (her mail program and mail account, the certificates she trusts) is
// hers, not the office's, and lives in her own configuration folder, $XDG_CONFIG_HOME/qev, by
// default ~/.config/qev.
//
// One rule holds for every file of that folder (QEVMAIL.INI, QEVSMTP.INI, CSVCR.INI, CSVPA.INI and
// any later one): it is read only when it and every folder and link above it belong to the user or
// root and nobody else can change them (rt::readTrustedFile, program_trust.h), since what it says
// is taken as hers. A file refused is read as missing, so the window offers its in-folder
// default, and says once which file was not used and why.
//
// Thread-safety: reads the environment and the file system only; safe from any thread.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/core_export.h"
#include "runtime/core/ini_file.h"

namespace rt {

// $XDG_CONFIG_HOME/qev when XDG_CONFIG_HOME is an absolute path, else $HOME/.config/qev (the
// home folder of the user's account when HOME is not set).
RT_CORE_API std::filesystem::path userSettingsFolder();

// A file of that folder, e.g. userSettingsFile("QEVMAIL.INI").
RT_CORE_API std::filesystem::path userSettingsFile(std::string_view name);

// Every name the user's settings folder goes by: the current one, and the default ~/.config/qev
// (of $HOME and of the account's home folder) when XDG_CONFIG_HOME points elsewhere.
RT_CORE_API std::vector<std::filesystem::path> userSettingsFolders();

// The user's settings file `name` as an IniFile that reads and writes it only under the rule.
RT_CORE_API IniFile userSettingsIni(std::string_view name);

// Why the user's settings file `file` is not used ("<entry> can be written by other users (...)");
// empty when it is used, or when there is none.
RT_CORE_API std::string userSettingsProblem(const std::filesystem::path& file);

}  // namespace rt
