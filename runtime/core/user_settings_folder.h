#pragma once
// Where the settings of the user running the program live, as opposed to those of the data
// folder: her own configuration folder, $XDG_CONFIG_HOME/qev, by default ~/.config/qev. Names
// only, worked out from the environment and the user's account: nothing here reads or writes a
// file, so the output gate (output_target.h) stands on these names alone. The files of that folder
// are read and written by user_settings.h.
//
// Thread-safety: reads the environment and the user database only; safe from any thread.

#include <filesystem>
#include <string_view>
#include <vector>

#include "runtime/core/core_export.h"

namespace rt {

// $XDG_CONFIG_HOME/qev when XDG_CONFIG_HOME is an absolute path, else $HOME/.config/qev (the
// home folder of the user's account when HOME is not set).
RT_CORE_API std::filesystem::path userSettingsFolder();

// A file of that folder, e.g. userSettingsFile("QEVMAIL.INI").
RT_CORE_API std::filesystem::path userSettingsFile(std::string_view name);

// Every name the user's settings folder goes by: the current one, and the default ~/.config/qev
// (of $HOME and of the account's home folder) when XDG_CONFIG_HOME points elsewhere.
RT_CORE_API std::vector<std::filesystem::path> userSettingsFolders();

}  // namespace rt
