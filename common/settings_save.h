#pragma once
// The way a window saves the choices its user made, for the next run: every entry of one file in
// one write (rt::IniChanges), the file's folder made when missing. A save that fails says so ("The
// settings cannot be saved in <path>: <reason>", title "Settings Error"), as choices that were not
// kept would otherwise come back as the old ones at the next run without a word. A window's
// position (rt::ui::IniClass) and the previewer's zoom are saved quietly instead: a failure there
// loses only a position or a zoom.
// Thread-safety: any thread (rt::IniFile serialises each file).

#include <filesystem>

#include "common/common_export.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/outside_name.h"

namespace cmn {

// A settings file of the data folder, its folder made when missing. True when every entry was
// written.
CMN_API bool SaveSettings(const std::filesystem::path& file, const rt::IniChanges& changes);
// A file of the user's own settings (rt::userSettingsIni): written only where her settings are
// read, and what is made of it and its folder is made for her alone. True when every entry was
// written.
CMN_API bool SaveSettings(rt::IniFile ownFile, const rt::IniChanges& changes);

// Saves the folder and file name a run wrote, where `where` says they belong: in its file of the
// data folder when the folder lies inside the data folder, else in the user's own settings
// (rt::WriteFolderSetting::keep). True when every entry was written.
CMN_API bool SaveWriteLocation(const rt::WriteFolderSetting& where, const std::string& folderKey,
                               const std::string& nameKey, const rt::WriteLocation& chosen);

}  // namespace cmn
