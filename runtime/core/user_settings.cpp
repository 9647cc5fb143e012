#include "runtime/core/user_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace rt {

namespace fs = std::filesystem;

fs::path userSettingsFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
    return fs::path(config) / "qev";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char text[1024];
    if (::getpwuid_r(::geteuid(), &entry, text, sizeof text, &found) == 0 && found)
      home = found->pw_dir;
  }
  return fs::path(home.empty() ? "/" : home) / ".config" / "qev";
}

fs::path userSettingsFile(std::string_view name) {
  return userSettingsFolder() / std::string(name);
}

}  // namespace rt
