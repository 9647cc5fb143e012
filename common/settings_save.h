#pragma once
// The one way a window saves its settings for the next run: every entry of one file in one write
// (rt::IniChanges), the file's folder made when missing. A save that fails says so ("The settings
// cannot be saved in <path>: <reason>", title "Settings Error"), as choices that were not kept
// would otherwise come back as the old ones at the next run without a word.
// Thread-safety: any thread (rt::IniFile serialises each file).

#include <filesystem>

#include "runtime/core/ini_file.h"

namespace cmn {

// True when every entry was written.
bool SaveSettings(const std::filesystem::path& file, const rt::IniChanges& changes);

}  // namespace cmn
