#pragma once
// The user's own configuration folder of a test ($XDG_CONFIG_HOME/qev, rt::userSettingsFolder) in
// a new temporary folder, so that no test reads or writes the settings of whoever runs it; the
// variable is set back when the object goes. (CTest runs every test with XDG_CONFIG_HOME at a
// folder that does not exist: no user settings.)
// Thread-safety: one object per test, on the test's thread, with no other thread reading the
// environment meanwhile.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "testing/temp_folder.h"

namespace qev_testing {

class UserSettingsFolder {
 public:
  UserSettingsFolder();
  ~UserSettingsFolder();
  UserSettingsFolder(const UserSettingsFolder&) = delete;
  UserSettingsFolder& operator=(const UserSettingsFolder&) = delete;

  // The folder (made) and a file of it, e.g. file("QEVMAIL.INI").
  std::filesystem::path folder() const;
  std::filesystem::path file(std::string_view name) const { return folder() / std::string(name); }

 private:
  TempFolder home_{"qevconfig"};
  std::optional<std::string> saved_;
};

}  // namespace qev_testing
