#include "common/settings_save.h"

#include <string>

#include "runtime/core/checked_path.h"
#include "runtime/core/message_box.h"

namespace cmn {

namespace {

// Writes `changes` into `ini`; a failure is said, with `folderFailure` as the reason when the
// folder could not be made.
bool saved(rt::IniFile& ini, const rt::IniChanges& changes, const std::string& folderFailure) {
  if (ini.put(changes)) return true;
  std::string why = ini.putError().empty() ? "an entry could not be written" : ini.putError();
  if (!folderFailure.empty()) why = folderFailure;
  rt::message("The settings cannot be saved in " + ini.path().string() + ": " + why,
              "Settings Error", rt::Icon::Exclamation, rt::Button::Ok);
  return false;
}

}  // namespace

bool SaveSettings(const std::filesystem::path& file, const rt::IniChanges& changes) {
  const bool makesFolder = file.has_parent_path();
  const rt::CheckedPath folder =
      makesFolder ? rt::CheckedPath::makeFolders(file.parent_path()) : rt::CheckedPath();
  rt::IniFile ini(file);
  return saved(ini, changes, makesFolder && !folder.ok() ? folder.folderFailure() : "");
}

bool SaveSettings(rt::IniFile ownFile, const rt::IniChanges& changes) {
  // The user's own settings folder is made by their writer, for her alone (rt::IniFile::put).
  return saved(ownFile, changes, "");
}

bool SaveWriteLocation(const rt::WriteFolderSetting& where, const std::string& folderKey,
                       const std::string& nameKey, const rt::WriteLocation& chosen) {
  rt::IniChanges shared, own;
  where.keep(folderKey, nameKey, chosen, shared, own);
  bool ok = shared.entries().empty() || SaveSettings(where.sharedFile(), shared);
  if (!own.entries().empty()) ok = SaveSettings(where.ownSettings(), own) && ok;
  return ok;
}

}  // namespace cmn
