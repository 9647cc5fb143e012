/*
 * Pairs the named settings file's path with IniFile's Trust::UsersOwn mode.
 */
#include "runtime/core/user_settings.h"

namespace rt {

IniFile userSettingsIni(std::string_view name) {
  return IniFile(userSettingsFile(name), IniFile::Trust::UsersOwn);
}

}  // namespace rt
