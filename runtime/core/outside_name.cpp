/*
 * Checks typed file and folder names and returns a sentence saying why one is refused, or an empty
 * string when it is accepted. insideDataFolder resolves a path and compares it part by part with
 * the data folder. WriteFolderSetting::offered reads the user's own settings file and then the
 * shared one to choose the folder to offer, and gathers sentences in notice_ that tell() shows
 * once. keep() sends the user's choice to the shared or own changes by the same inside test.
 */
#include "runtime/core/outside_name.h"

#include <algorithm>
#include <climits>

#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/core/user_settings.h"
#include "runtime/core/utf8_text.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// The bytes of the longest part of a folder name between separators.
size_t longestPart(std::string_view folder) {
  size_t longest = 0;
  // The loop runs while start <= size, so a trailing separator counts as an empty part. For
  // "ab/cde", the parts have lengths 2 and 3, and the loop stops at start 7.
  for (size_t start = 0; start <= folder.size();) {
    const size_t end = std::min(folder.find_first_of("/\\", start), folder.size());
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return longest;
}

// A control, format or line-separator character (quoted_value.h) has no place in a name: it
// would end the name early (NUL), break the line that shows it, or show it reversed.
bool hasControl(std::string_view text) {
  return holdsUnshownCharacter(text);
}

// What a settings file would not keep as typed: blanks in front, enclosing quotes, or bytes that
// are no text.
std::string notKept(std::string_view what, std::string_view text) {
  const std::string quoted =
      (what.empty() ? std::string() : std::string(what) + " ") + quotedValue(text);
  // Invalid text is checked first, so the other reasons are only ever given for valid UTF-8.
  if (!isValidUtf8(text)) return quoted + " is not valid text";
  if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    return quoted + " starts with a blank";
  // Needs at least two bytes, so a lone quote character is not called enclosed.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front())
    return quoted + " is enclosed in quotes";
  return {};
}

}  // namespace

std::string fileNameProblem(std::string_view typed) {
  // The name is checked after clip, so "   " becomes empty and is refused as naming no file.
  const std::string name = clip(typed);
  const std::string said = "The file name " + quotedValue(name);
  if (name.empty() || name == "." || name == "..") return said + " names no file";
  if (hasControl(name)) return said + " holds a control character";
  // A colon counts as a separator too, so "C:BANK" is refused.
  if (name.find_first_of("/\\:") != std::string::npos) return said + " holds a folder separator";
  if (name.size() > NAME_MAX)
    return "The file name " + quotedWithLength(name) + " is longer than a file name may be (" +
           std::to_string(NAME_MAX) + " bytes)";
  // lower makes the prefix test case-insensitive, so ".QEV-..." is refused as well.
  if (lower(name).rfind(".qev-", 0) == 0) return said + " is kept for the program's own files";
  if (std::string kept = notKept("The file name", name); !kept.empty()) return kept;
  return {};
}

std::string folderNameProblem(std::string_view typed) {
  const std::string folder = clip(typed);
  if (hasControl(folder))
    return "The folder name " + quotedValue(folder) + " holds a control character";
  // The whole path is held to PATH_MAX and each part to NAME_MAX. "REPORTS/" followed by 255
  // letters passes, while 300 letters fails.
  if (folder.size() > PATH_MAX || longestPart(folder) > NAME_MAX)
    return "The folder name " + quotedWithLength(folder) + " is longer than a folder name may be";
  return notKept("The folder name", folder);
}

std::string outputNameProblem(std::string_view folder, std::string_view name) {
  std::string problem = folderNameProblem(folder);
  // Only one reason is returned, and a folder problem hides any file-name problem.
  return problem.empty() ? fileNameProblem(name) : problem;
}

bool insideDataFolder(std::string_view windowsPath) {
  const std::string text = clip(windowsPath);
  if (text.empty() || hasControl(text)) return false;
  const fs::path path = fs::absolute(Paths::resolve(text));
  // Any ".." is refused before normalizing, since lexically_normal folds "x/.." without regard to
  // links on disk.
  for (const fs::path& part : path)
    if (part == "..") return false;
  const fs::path data = fs::absolute(Paths::dataFolder()).lexically_normal();
  const fs::path normal = path.lexically_normal();
  auto d = data.begin();
  auto p = normal.begin();
  // Only the data folder's parts are walked, so a longer path below it passes. "/srv/dx" fails
  // against "/srv/d" because "dx" differs from "d".
  for (; d != data.end(); ++d, ++p) {
    if (d->empty()) continue;  // the trailing "" of a folder ending in "/"
    if (p == normal.end() || *p != *d) return false;
  }
  return true;
}

WriteFolderSetting::WriteFolderSetting(fs::path sharedFile, std::string section,
                                       std::string fileNotice)
    : shared_(std::move(sharedFile)),
      section_(std::move(section)),
      fileNotice_(std::move(fileNotice)) {}

IniFile WriteFolderSetting::ownSettings() const {
  return userSettingsIni(shared_.filename().string());
}

WriteLocation WriteFolderSetting::offered(const std::vector<std::string>& folderKeys,
                                          const std::string& inFolderDefault,
                                          const std::string& nameKey,
                                          const std::string& defaultName) {
  // Resetting here means repeated calls do not pile up sentences, and a fresh notice can be shown
  // again by tell().
  notice_ = fileNotice_;
  told_ = false;
  auto say = [&](const std::string& sentence) {
    // Sentences are joined with "|".
    notice_ += (notice_.empty() ? "" : "|") + sentence;
  };
  auto set = [&](const IniContents& file, const std::string& key) {
    return clip(file.get(section_, key, ""));
  };
  auto named = [&](const IniContents& file) {
    std::string name = set(file, nameKey);
    return name.empty() ? defaultName : name;
  };
  // Each file read once: her own file's values and what is said of it come from the same read.
  const IniFile ownFile = ownSettings();
  const IniContents own = ownFile.read();
  if (!own.problem().empty())
    say("Your settings file " + ownFile.path().string() + " is not used: " + own.problem() + ".");
  // The user's own file wins with its first set key, and the name is taken from that same file.
  for (const std::string& key : folderKeys)
    if (std::string folder = set(own, key); !folder.empty()) return {folder, named(own)};
  const IniContents shared = IniFile(shared_).read();
  // Only the first set shared key is weighed. If it lies outside, later keys are not tried, and
  // the default is offered instead.
  for (const std::string& key : folderKeys) {
    std::string folder = set(shared, key);
    if (folder.empty()) continue;
    if (insideDataFolder(folder)) return {folder, named(shared)};
    say("The setting " + clip(key) + " of " + shared_.string() + " names " + quotedValue(folder) +
        ", a folder outside the data folder, which only you may choose: " + inFolderDefault +
        " is offered instead.");
    break;
  }
  // The default folder still takes the shared file's name, or defaultName when that is unset.
  return {inFolderDefault, named(shared)};
}

void WriteFolderSetting::tell() {
  if (notice_.empty() || told_) return;
  told_ = true;
  message(notice_, "Folder Setting Not Used", Icon::Information, Button::Ok);
}

void WriteFolderSetting::keep(const std::string& folderKey, const std::string& nameKey,
                              const WriteLocation& chosen, IniChanges& shared,
                              IniChanges& own) const {
  const std::string folder = clip(chosen.folder);
  const std::string name = clip(chosen.name);
  // Own keys are cleared only where they hold a value, so an own file with nothing set gets no
  // changes.
  if (insideDataFolder(folder)) {
    shared.set(section_, folderKey, folder).set(section_, nameKey, name);
    const IniContents mine = ownSettings().read();
    for (const std::string& key : {folderKey, nameKey})
      if (!clip(mine.get(section_, key, "")).empty()) own.set(section_, key, "");
  } else {
    // The shared changes stay empty, so a folder outside never reaches the shared file.
    own.set(section_, folderKey, folder).set(section_, nameKey, name);
  }
}

}  // namespace rt
