#include "common/settings_save.h"

#include <string>

#include "runtime/core/checked_path.h"
#include "runtime/core/message_box.h"

namespace cmn {

bool SaveSettings(const std::filesystem::path& file, const rt::IniChanges& changes,
                  rt::IniFile::Trust trust) {
  // The user's own settings folder is made by their writer, for her alone (rt::IniFile::put).
  const bool makesFolder = file.has_parent_path() && trust == rt::IniFile::Trust::LinkRule;
  const rt::CheckedPath folder =
      makesFolder ? rt::CheckedPath::makeFolders(file.parent_path()) : rt::CheckedPath();
  rt::IniFile ini(file, trust);
  if (ini.put(changes)) return true;
  std::string why = ini.putError().empty() ? "an entry could not be written" : ini.putError();
  if (makesFolder && !folder.ok()) why = folder.folderFailure();
  rt::message("The settings cannot be saved in " + file.string() + ": " + why, "Settings Error",
              rt::Icon::Exclamation, rt::Button::Ok);
  return false;
}

bool SaveWriteLocation(const rt::WriteFolderSetting& where, const std::string& folderKey,
                       const std::string& nameKey, const rt::WriteLocation& chosen) {
  rt::IniChanges shared, own;
  where.keep(folderKey, nameKey, chosen, shared, own);
  bool ok = shared.entries().empty() || SaveSettings(where.sharedFile(), shared);
  if (!own.entries().empty())
    ok = SaveSettings(where.ownFile(), own, rt::IniFile::Trust::UsersOwn) && ok;
  return ok;
}

}  // namespace cmn
