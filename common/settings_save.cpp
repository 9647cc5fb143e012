#include "common/settings_save.h"

#include <string>
#include <system_error>

#include "runtime/core/message_box.h"
#include "runtime/core/shared_folder.h"

namespace cmn {

bool SaveSettings(const std::filesystem::path& file, const rt::IniChanges& changes) {
  const std::error_code folderError = rt::makeFolders(file.parent_path());
  rt::IniFile ini(file);
  if (ini.put(changes)) return true;
  std::string why = ini.putError().empty() ? "an entry could not be written" : ini.putError();
  if (folderError) why = "its folder cannot be created (" + folderError.message() + ")";
  rt::message("The settings cannot be saved in " + file.string() + ": " + why, "Settings Error",
              rt::Icon::Exclamation, rt::Button::Ok);
  return false;
}

bool SaveWriteLocation(const rt::WriteFolderSetting& where, const std::string& folderKey,
                       const std::string& nameKey, const rt::WriteLocation& chosen) {
  rt::IniChanges shared, own;
  where.keep(folderKey, nameKey, chosen, shared, own);
  bool ok = shared.entries().empty() || SaveSettings(where.sharedFile(), shared);
  if (!own.entries().empty()) ok = SaveSettings(where.ownFile(), own) && ok;
  return ok;
}

}  // namespace cmn
