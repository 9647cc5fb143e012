#pragma once
// The settings of the user running the program, as opposed to those of the data folder: what a
// user's own desktop decides (her mail program and mail account, the certificates she trusts) is
// hers, not the office's, and lives in her own configuration folder, $XDG_CONFIG_HOME/qev, by
// default ~/.config/qev.
//
// Thread-safety: reads the environment only; safe from any thread.

#include <filesystem>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

// $XDG_CONFIG_HOME/qev when XDG_CONFIG_HOME is an absolute path, else $HOME/.config/qev (the
// home folder of the user's account when HOME is not set).
RT_CORE_API std::filesystem::path userSettingsFolder();

// A file of that folder, e.g. userSettingsFile("QEVMAIL.INI").
RT_CORE_API std::filesystem::path userSettingsFile(std::string_view name);

}  // namespace rt
