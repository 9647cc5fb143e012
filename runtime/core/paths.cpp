/*
 * Keeps the process-wide folder settings behind one mutex and maps the procedures' Windows-style
 * names onto them. Each setter stores an override in a static Folders record; each getter returns
 * that override, or computes its default anew on every call once the lock is released. resolve
 * picks a base folder by the form of the name and hands the rest to joinCaseInsensitive. That walk
 * takes an existing entry's spelling when one matches without regard to case, listing folders
 * through CheckedPath. keepMachinePath handles names that already start with a slash, mapping only
 * the text after the longest program folder they begin with.
 */
#include "runtime/core/paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/checked_path.h"
#include "runtime/core/strings.h"

namespace rt {
namespace fs = std::filesystem;

namespace {

// An empty field means the getter falls back to its default; reset empties them all again.
struct Folders {
  std::optional<fs::path> data, program, settings, current, driveRoot;
};

std::mutex& foldersMutex() {
  static std::mutex m;
  return m;
}

Folders& folders() {
  static Folders f;
  return f;
}

// A failing current_path (the working folder removed, say) yields "." instead of throwing.
fs::path workingFolder() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? fs::path(".") : p;
}

// The fallback runs only after the lock is released: defaultDriveRoot calls settingsFolder, which
// takes this same non-recursive mutex, so calling it under the lock would deadlock.
fs::path getOr(const std::optional<fs::path> Folders::*member, fs::path (*fallback)()) {
  {
    std::lock_guard lock(foldersMutex());
    const auto& v = folders().*member;
    if (v) return *v;
  }
  return fallback();
}

void set(std::optional<fs::path> Folders::*member, fs::path value) {
  std::lock_guard lock(foldersMutex());
  folders().*member = std::move(value);
}

fs::path defaultSettings() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("QEV_SETTINGS_DIR"); env && *env) return fs::path(env);
  return workingFolder();
}

fs::path defaultDriveRoot() {
  return Paths::settingsFolder() / "drives";
}

// Only trailing spaces and tabs go, e.g. "RIROVEDU.INI  " becomes "RIROVEDU.INI"; leading blanks
// stay.
std::string trimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
  return std::string(s.substr(0, n));
}

// Either separator splits and empty parts are dropped, so "\a//b\" gives {"a", "b"}; "." and ".."
// come through as parts of their own.
std::vector<std::string> components(std::string_view rel) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : rel) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) out.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

}  // namespace

void Paths::setDataFolder(fs::path folder) {
  set(&Folders::data, std::move(folder));
}
void Paths::setProgramFolder(fs::path folder) {
  set(&Folders::program, std::move(folder));
}
void Paths::setSettingsFolder(fs::path folder) {
  set(&Folders::settings, std::move(folder));
}
void Paths::setCurrentFolder(fs::path folder) {
  set(&Folders::current, std::move(folder));
}
void Paths::setDriveRoot(fs::path folder) {
  set(&Folders::driveRoot, std::move(folder));
}

fs::path Paths::dataFolder() {
  return getOr(&Folders::data, &workingFolder);
}
fs::path Paths::programFolder() {
  return getOr(&Folders::program, &workingFolder);
}
fs::path Paths::settingsFolder() {
  return getOr(&Folders::settings, &defaultSettings);
}
fs::path Paths::currentFolder() {
  return getOr(&Folders::current, &workingFolder);
}
fs::path Paths::driveRoot() {
  return getOr(&Folders::driveRoot, &defaultDriveRoot);
}

void Paths::reset() {
  std::lock_guard lock(foldersMutex());
  folders() = Folders{};
}

fs::path Paths::joinCaseInsensitive(const fs::path& base, std::string_view rel) {
  fs::path out = base;
  bool existing = true;  // once a component is missing, nothing below it can exist
  for (const std::string& part : components(rel)) {
    if (part == ".") continue;
    // ".." is joined as written and never matched against a listing.
    if (existing && part != "..") {
      std::error_code ec;
      // An exact spelling that exists is used without listing the folder.
      if (!fs::exists(out / part, ec)) {
        // The folder is listed under the link rule: a spelling is never taken from a folder a
        // link another user may have put on the way leads to.
        std::optional<std::string> match;
        for (const std::string& name :
             CheckedPath::resolve(out, CheckedPath::Last::Folder).names()) {
          // The first case-insensitive match in listing order wins, so with two names differing
          // only in case the choice follows the listing.
          if (sameTextNoCase(name, part)) {
            match = name;
            break;
          }
        }
        if (match) {
          out /= *match;
          continue;
        }
        // From here on every part is appended as given; e.g. "REPORTS\AR\NEW.PDF" with only
        // Reports present matches Reports, keeps AR and never looks up NEW.PDF.
        existing = false;
      }
    }
    out /= part;
  }
  return out;
}

// A path of this machine is never read again as a Windows name: a backslash in a folder's own
// name is part of that name. Only what follows one of the program's folders, joined to it as text
// (the data folder + "\REPORTS\..."), is a name the procedures gave and is mapped.
fs::path Paths::keepMachinePath(const std::string& p) {
  std::optional<fs::path> base;
  size_t baseLength = 0;
  for (const fs::path& folder :
       {dataFolder(), programFolder(), settingsFolder(), currentFolder()}) {
    std::string b = folder.string();
    while (b.size() > 1 && b.back() == '/') b.pop_back();
    // Folders no longer than the best match so far are skipped, so the longest matching folder
    // wins and, at equal length, the first in the list.
    if (b.size() <= baseLength || p.compare(0, b.size(), b) != 0) continue;
    // A match must end at a component boundary: "/data2/x" does not begin with the folder "/data".
    if (p.size() == b.size() || p[b.size()] == '/' || p[b.size()] == '\\') {
      base = folder;
      baseLength = b.size();
    }
  }
  if (!base) return fs::path(p);
  // The remainder still starts with its separator, which components drops.
  return joinCaseInsensitive(*base, std::string_view(p).substr(baseLength));
}

fs::path Paths::resolve(std::string_view windowsPath) {
  std::string p = trimRight(windowsPath);
  if (!p.empty() && p[0] == '/') return keepMachinePath(p);
  if (p.size() >= 2 && p[1] == ':' &&
      ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    // OR-ing 0x20 lower-cases an ASCII letter, so "C:\QEV\A.TXT" maps under
    // driveRoot()/c/QEV/A.TXT.
    char drive = static_cast<char>(p[0] | 0x20);
    return joinCaseInsensitive(driveRoot() / std::string(1, drive), std::string_view(p).substr(2));
  }
  // The leading backslash is dropped by components, so "\DATADRV.INI" lands directly in the
  // settings folder.
  if (!p.empty() && p[0] == '\\') return joinCaseInsensitive(settingsFolder(), p);
  if (p.find('\\') == std::string::npos && p.find('/') == std::string::npos)
    return joinCaseInsensitive(settingsFolder(), p);
  return joinCaseInsensitive(currentFolder(), p);
}

std::string Paths::inFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder takes the backslash branch, so "REG.CSV" becomes "\REG.CSV", which resolve
  // places in the settings folder.
  const bool ofThisMachine = !path.empty() && path[0] == '/';
  if (!ofThisMachine)
    path += '\\';
  else if (path.back() != '/')
    path += '/';
  return path.append(name);
}

fs::path Paths::underData(std::string_view rel) {
  return joinCaseInsensitive(dataFolder(), rel);
}
fs::path Paths::underProgram(std::string_view rel) {
  return joinCaseInsensitive(programFolder(), rel);
}

}  // namespace rt
