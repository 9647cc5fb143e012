#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/core_export.h"

namespace rt {

// Entries to set in one settings file, written together by IniFile::put(changes): a settings save
// that sets several keys writes its file once, so a kill leaves all of them or none.
class RT_CORE_API IniChanges {
 public:
  struct Entry {
    std::string section, key, value;
  };
  IniChanges& set(std::string_view section, std::string_view key, std::string_view value);
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// One read of an INI file: its entries as that read found them, queried any number of times, and
// the read's verdict beside them, so that what a window says of the file and the values it uses
// come from the same version of it. Section and key names match case-insensitively
// (rt::sameTextNoCase); values are returned with surrounding blanks removed and one pair of
// enclosing quotes ("..." or '...') dropped. A missing file, section or key reads as the default,
// and so does every key of a file that was refused.
//
// Thread-safety: immutable once made; safe from any thread.
class RT_CORE_API IniContents {
 public:
  // No file: every key reads as its default.
  IniContents() = default;

  // Whether a file was read: false when there is none, or it was refused (problem()).
  bool found() const { return lines_.has_value(); }
  // Why the file there was not read, naming the entry ("<entry> is a symbolic link made by another
  // user", "<entry> can be written by other users (...)"); empty when it was read or is missing.
  const std::string& problem() const { return problem_; }

  std::string get(std::string_view section, std::string_view key, std::string_view dflt = "") const;
  // Like GetPrivateProfileInt: a missing key gives dflt; otherwise the leading (signed) digits of
  // the value, 0 when there are none.
  long getInt(std::string_view section, std::string_view key, long dflt) const;
  // The same for a field of the range min..max: a value outside it (also one too long for any
  // number) is treated as missing and gives dflt, never a wrapped number.
  long getInt(std::string_view section, std::string_view key, long dflt, long min, long max) const;

 private:
  friend class IniFile;
  IniContents(std::optional<std::vector<std::string>> lines, std::string problem)
      : lines_(std::move(lines)), problem_(std::move(problem)) {}
  // The value text of the key's line; none when the key is not set.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  std::optional<std::vector<std::string>> lines_;  // each with its own line end
  std::string problem_;
};

// One INI settings file read and written the way Windows profile files are.
//
// read() reads the whole file once and gives its contents to query (IniContents): one use of a
// file (a window opening, a run starting) reads it once, and a change made by another procedure or
// process is seen at the next read. put() reads the file again and rewrites it.
//
// put() changes only the line of the key (or adds the key at the end of its section, or the section
// at the end of the file); every other line stays byte for byte, and the file keeps its line ends
// (CR LF or LF; a new file gets CR LF). The new content is written whole (rt::WholeFileWriter: a
// crash never leaves half a file, a replaced file gets a new file's mode, a file that is a symbolic
// link of this user is written at the link's target). The file is read and written under the link
// rule (rt::CheckedPath): a link of another user, or anything but a plain file, reads as a missing
// file (its problem said) and is never written. put() returns false and leaves the file untouched
// when the folder does not exist, the file cannot be read or written (a file marked read-only, with
// no write permission bit, is never replaced, not even by a user the system would let), or a name
// or value contains a line break (which would inject other entries); section names may not contain
// ']' and keys may not contain '=' nor start with '[' or ';'.
//
// A file of the user's own settings folder (Trust::UsersOwn, rt::userSettingsIni) is read only
// when nobody but the user or root can change it or a folder above it (rt::readTrustedFile, held
// at every read); otherwise it reads as a missing file with the reason as its problem, and put()
// refuses to write it (or to make it in a folder that fails the rule). put() makes such a file's
// folder and the folders above it that are missing, and the file itself, for the user alone (0700
// and 0600, whatever the umask); it makes no folder for any other file.
//
// Thread-safety: any number of IniFile objects, on any threads, may use the same file: one
// process-wide mutex per file path serialises each read and put. Other processes are not locked
// out.
class RT_CORE_API IniFile {
 public:
  // Who may decide what the file says: anyone who may write it under the link rule (the data
  // folder's settings), or only the user and root (her own settings).
  enum class Trust { LinkRule, UsersOwn };
  explicit IniFile(std::filesystem::path file, Trust trust = Trust::LinkRule);

  const std::filesystem::path& path() const { return path_; }

  // The file as it is now, read once.
  IniContents read() const;

  bool put(std::string_view section, std::string_view key, std::string_view value);
  // Sets every entry, in order, and writes the file once; nothing is written when any entry
  // cannot be stored.
  bool put(const IniChanges& changes);
  // Why the last put() on this object failed, for the message that says so.
  const std::string& putError() const { return putError_; }

 private:
  std::filesystem::path path_;
  Trust trust_;
  std::string putError_;
};

}  // namespace rt
