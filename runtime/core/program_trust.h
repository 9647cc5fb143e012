#pragma once
// Which files may decide what runs as the user running the program, and where her secrets go: the
// programs it starts (a mail program), the settings files that name them and the certificates her
// SMTP client trusts. Such a file is trusted only when nobody but this user (or root) can change
// it: the file and every folder above it belong to this user or root, and none of them can be
// written by anybody else (a folder anybody may write, such as /tmp, will do when it is sticky, as
// then nobody else may remove or rename what is in it). A symbolic link on the way must be this
// user's or root's too, and what it leads to is held to the same rule. A data folder shared by an
// office's group fails this by design: its members are trusted with the data, not with each
// other's programs.
//
// Thread-safety: pure functions over the file system; safe from any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/core/core_export.h"

namespace rt {

// Why `file` may not say what runs as this user ("/d/SETTINGS can be written by other users (the
// members of group office)", "... (any user)"); empty when it is trusted. A missing file is named
// as missing.
RT_CORE_API std::string untrustedFileProblem(const std::filesystem::path& file);
// The same for a folder a trusted file is to be made in.
RT_CORE_API std::string untrustedFolderProblem(const std::filesystem::path& folder);

// A file read only under that rule, the rule held at the read itself: the path is checked, then
// the file is read through one descriptor (under the link rule, rt::CheckedPath), which must be
// the file checked, of this user or root, a plain file nobody else may write.
struct TrustedRead {
  std::optional<std::string> bytes;  // none when missing or refused
  std::string problem;               // why it is refused, naming the entry; empty when read or
                                     // missing
};
// Reads the whole of `file`, at most `limit` bytes, as above; a file that is not there (nor any
// entry at its name) has neither bytes nor a problem.
RT_CORE_API TrustedRead readTrustedFile(const std::filesystem::path& file, size_t limit);

// A program to start: `name` is a path, or a name looked up in the folders of PATH.
struct TrustedProgram {
  std::filesystem::path path;  // the executable file found (absolute)
  std::string problem;         // why it may not be started; empty when it may
  bool missing = false;        // there is no such program
};
RT_CORE_API TrustedProgram findTrustedProgram(const std::string& name);

}  // namespace rt
