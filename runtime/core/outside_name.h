#pragma once
// The one place that decides where a run may write when the name comes from the data folder's
// settings. The members of a data folder's group are trusted with the data, not with each other's
// home folders: a folder or file name the folder's settings give is used as it stands only when it
// lies inside the data folder. Where a run writes outside it is each user's own choice, kept in her
// own settings file of the same name ($XDG_CONFIG_HOME/qev/<name>, user_settings.h) under the same
// section and key; a folder's setting that names a place outside is not used, and the window
// offers its in-folder default and says once which setting named what.
//
// A name is refused, with the reason, when it holds a control character (a NUL would end the
// name early: "BA<NUL>NK" would write "BA"; a format or line-separator character counts as one
// too: U+202E would show "evil<U+202E>gpj.exe" as "evilexe.jpg"), a folder separator where a bare
// file name belongs, anything a settings file would not keep as typed (blanks around it, enclosing
// quotes), is longer than the system takes, or starts ".qev-" as the program's own temporary files,
// records and marks do. The reason quotes the name short (rt::quotedValue).
//
// Thread-safety: one object per window; the functions are safe from any thread.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/core_export.h"
#include "runtime/core/ini_file.h"

namespace rt {

// Why `name` cannot be used as the bare name of a file in a folder ("the file name "A/B" holds a
// folder separator"); empty when it can. Trailing blanks are the field's and are dropped first.
RT_CORE_API std::string fileNameProblem(std::string_view name);
// Why `folder` cannot be used as the name of a folder; empty when it can.
RT_CORE_API std::string folderNameProblem(std::string_view folder);
// Why a run may not write the file `name` in `folder` (folder first); empty when it may.
RT_CORE_API std::string outputNameProblem(std::string_view folder, std::string_view name);

// Whether the folder or file (a Windows-style or machine path, as rt::Paths::resolve maps it)
// lies inside the data folder: the data folder itself or below it, with no ".." on the way.
RT_CORE_API bool insideDataFolder(std::string_view windowsPath);

// Where a run writes a file: a folder and the file's bare name.
struct WriteLocation {
  std::string folder;
  std::string name;
};

// The folder and file name a run writes, kept under two keys of `section` in a settings file of
// the data folder, or, when the folder lies outside the data folder, under the same keys of the
// user's own file of the same name.
class RT_CORE_API WriteFolderSetting {
 public:
  // `fileNotice`: what was not used in choosing `sharedFile` (a setting naming another), said with
  // notice().
  WriteFolderSetting(std::filesystem::path sharedFile, std::string section,
                     std::string fileNotice = {});

  // What to offer. The folder: the first of `folderKeys` the user's own file sets, with her own
  // file name; else the first the shared file sets, when it lies inside the data folder; else
  // `inFolderDefault` (a shared value outside is not used, and notice() says which setting named
  // what). The name, for a folder of the shared file or the default: the shared file's
  // `nameKey`. A name not set is `defaultName`. Her own file is read only under the rule of the
  // user's settings (user_settings.h): one refused is read as missing, and notice() names it and
  // says why.
  WriteLocation offered(const std::vector<std::string>& folderKeys,
                        const std::string& inFolderDefault, const std::string& nameKey,
                        const std::string& defaultName);
  // What was not used, one sentence a line: "Your settings file <file> is not used: ...", "The
  // setting <key> of <file> names "<folder>", a folder outside the data folder ..."; or empty.
  const std::string& notice() const { return notice_; }
  // Shows notice() once, if there is one.
  void tell();

  // Keeps what the user chose: a folder inside the data folder (and its name) in `shared` (the
  // changes of the shared file, written by the caller with its other settings), her own keys,
  // where set, cleared in `own`; a folder outside (and its name) only in `own`, the shared file
  // left as it is.
  void keep(const std::string& folderKey, const std::string& nameKey, const WriteLocation& chosen,
            IniChanges& shared, IniChanges& own) const;
  // The shared file, and the user's own settings file of its name (rt::userSettingsIni), for
  // saving `own`.
  const std::filesystem::path& sharedFile() const { return shared_; }
  IniFile ownSettings() const;

 private:
  std::filesystem::path shared_;
  std::string section_;
  std::string fileNotice_;
  std::string notice_;
  bool told_ = false;
};

}  // namespace rt
