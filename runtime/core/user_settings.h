#pragma once
// The files of the user's own settings folder (user_settings_folder.h): what a user's own desktop
// decides (her mail program and mail account, the certificates she trusts, where her runs write
// outside the data folder) is hers, not the office's.
//
// One rule holds for every file of that folder (QEVMAIL.INI, QEVSMTP.INI, CSVCR.INI, CSVPA.INI and
// any later one): it is read only when it and every folder and link above it belong to the user or
// root and nobody else can change them (rt::readTrustedFile, program_trust.h), since what it says
// is taken as hers. A file refused is read as missing, with why beside it in the same read
// (rt::IniContents::problem), so the window offers its in-folder default and says once which file
// was not used and why. What the program makes there, the folder, the folders above it that are
// missing and every file, is made for her alone (0700 and 0600) whatever her umask, by the one
// writer of these files (rt::IniFile::put under Trust::UsersOwn).
//
// Thread-safety: as rt::IniFile.

#include <string_view>

#include "runtime/core/core_export.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/user_settings_folder.h"

namespace rt {

// The user's settings file `name` as an IniFile that reads and writes it only under the rule.
RT_CORE_API IniFile userSettingsIni(std::string_view name);

}  // namespace rt
