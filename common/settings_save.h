#pragma once
// The way a window saves the choices its user made, for the next run: every entry of one file in
// one write (rt::IniChanges), the file's folder made when missing. A save that fails says so ("The
// settings cannot be saved in <path>: <reason>", title "Settings Error"), as choices that were not
// kept would otherwise come back as the old ones at the next run without a word. A window's
// position (rt::ui::IniClass) and the previewer's zoom are saved quietly instead: a failure there
// loses only a position or a zoom.
// Thread-safety: any thread (rt::IniFile serialises each file).

#include <filesystem>

#include "runtime/core/ini_file.h"

namespace cmn {

// True when every entry was written.
bool SaveSettings(const std::filesystem::path& file, const rt::IniChanges& changes);

}  // namespace cmn
