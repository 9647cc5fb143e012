/*
 * Points XDG_CONFIG_HOME at a temporary folder for the object's lifetime and creates the settings
 * folder inside it. The destructor restores the earlier value, or unsets the variable when there
 * was none.
 */
#include "testing/user_settings_folder.h"

#include <cstdlib>

#include "runtime/core/user_settings_folder.h"

namespace qev_testing {

UserSettingsFolder::UserSettingsFolder() {
  if (const char* before = std::getenv("XDG_CONFIG_HOME")) saved_ = before;
  ::setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
  // Runs after setenv, because folder() resolves the path through rt::userSettingsFolder() from
  // the variable just set.
  std::filesystem::create_directories(folder());
}

UserSettingsFolder::~UserSettingsFolder() {
  if (saved_)
    ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

std::filesystem::path UserSettingsFolder::folder() const {
  return rt::userSettingsFolder();
}

}  // namespace qev_testing
