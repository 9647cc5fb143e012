/*
 * Works out the names of the user's settings folder from XDG_CONFIG_HOME, then HOME, then the
 * account's home directory, in that order of preference. An environment value is used only when it
 * is an absolute path.
 */
#include "runtime/core/user_settings_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace rt {

namespace fs = std::filesystem;

namespace {

// The home folder of the user's account; empty when unknown.
std::string accountHome() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char text[1024];
  // A passwd entry larger than the fixed buffer makes the lookup fail, and the result is then
  // empty.
  if (::getpwuid_r(::geteuid(), &entry, text, sizeof text, &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

fs::path defaultFolderIn(const std::string& home) {
  // With no home known, the folder falls back to /.config/qev.
  return fs::path(home.empty() ? "/" : home) / ".config" / "qev";
}

}  // namespace

fs::path userSettingsFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
    return fs::path(config) / "qev";
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') return defaultFolderIn(h);
  return defaultFolderIn(accountHome());
}

fs::path userSettingsFile(std::string_view name) {
  return userSettingsFolder() / std::string(name);
}

std::vector<fs::path> userSettingsFolders() {
  std::vector<fs::path> folders{userSettingsFolder()};
  auto add = [&](const fs::path& folder) {
    // Keeps the first occurrence, so the current folder stays first and duplicates are dropped.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  };
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') add(defaultFolderIn(h));
  if (const std::string home = accountHome(); !home.empty()) add(defaultFolderIn(home));
  return folders;
}

}  // namespace rt
