#pragma once
// The one rule for symbolic links on the way to a file the program writes, reads back, moves or
// removes, or a folder it makes or lists. A data folder is shared by the users of its group, and
// any of them may put a link under any name in it, or move any entry of it to another name; so a
// link is followed only where nobody else could have put it at that name: it belongs to the user
// running the program, or to root (the system's own links, such as /var/run), and its folder
// belongs to this user or root and either no one else may write it or it is sticky (where nobody
// may move another's entries), as the kernel does for links in shared sticky folders. In a
// group-writable data folder every link is refused, whoever made it. Any other link met on the way
// refuses the path: at its name, in a chain of links, or as a folder of its path. So does anything
// that is not a plain file where a file is expected. The refusal names the entry and says why
// ("/d/REPORTS/RPTINI is a symbolic link made by another user", "/d/CHECKS.CSV is a symbolic link
// in a folder other users can write").
//
// A path is resolved an entry at a time, each opened from the folder before it without following a
// link (O_PATH | O_NOFOLLOW), and the folder that holds the file stays open: whatever is then done
// with the file is done in that folder (openat, renameat), so a folder of the way that another
// user replaces by a link meanwhile cannot send the file elsewhere.
//
// Thread-safety: one object per use; distinct objects may be used on any thread.

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/core/core_export.h"
#include "runtime/core/unique_fd.h"

namespace rt {

// Whether a link (or file) of this owner may be followed (or trusted): this user's or root's.
RT_CORE_API bool trustedOwner(uid_t owner);
// Whether the mode of this file or folder lets its group or any user write it.
RT_CORE_API bool othersMayWrite(const struct stat& entry);
// Whether only this user or root can add, move or remove the entries of this folder: it belongs to
// one of them and no one else may write it (othersMayWrite), or it is sticky.
RT_CORE_API bool entriesHeldByTrustedOwner(const struct stat& folder);

class RT_CORE_API CheckedPath {
 public:
  // What the last name of the path is.
  enum class Last {
    FollowLink,          // a file: a link there the rule allows is followed to the end of its chain
    KeepLink,            // a name in its folder, taken as it is (a link there is not followed)
    MakeFolders,         // a folder, made with the folders above it where missing
    MakePrivateFolders,  // the same, each folder made 0700 for this user alone, whatever the umask
    Folder,              // an existing folder
  };
  static CheckedPath resolve(const std::filesystem::path& path, Last last);
  // Makes the folder and the folders above it where missing (Last::MakeFolders); the result tells
  // why when it could not.
  static CheckedPath makeFolders(const std::filesystem::path& folder) {
    return resolve(folder, Last::MakeFolders);
  }
  // The same for a folder of this user's own (Last::MakePrivateFolders).
  static CheckedPath makePrivateFolders(const std::filesystem::path& folder) {
    return resolve(folder, Last::MakePrivateFolders);
  }

  CheckedPath() = default;
  CheckedPath(CheckedPath&& other) noexcept = default;
  CheckedPath& operator=(CheckedPath&& other) noexcept = default;

  bool ok() const { return error_ == 0; }
  // The errno of the failure (a refused link: EACCES; not a plain file: EINVAL).
  int error() const { return error_; }
  // Why it failed, naming the entry where the rule refused it; else the errno's text.
  std::string reason() const;
  // The refusal alone: empty unless the rule (or a folder that cannot be made) refused the path.
  const std::string& refusal() const { return problem_; }
  // Why the file could not be read, naming it: the refusal, else "<named> cannot be read: <the
  // errno's text>" (`named`: the file as the message shows it).
  std::string readFailure(const std::string& named) const;
  // Why the folder of a file could not be made or reached (makeFolders): the link the rule refused,
  // named as such; else "its folder cannot be created (<the errno's text>)".
  std::string folderFailure() const;

  // The open folder (O_PATH) that holds the entry, or the folder itself for the folder kinds;
  // -1 unless ok().
  int folder() const { return folder_.get(); }
  const std::filesystem::path& folderPath() const { return folderPath_; }
  // The entry's name in folder(); empty for a folder.
  const std::string& name() const { return name_; }
  // The path the entry was reached at (links followed).
  std::filesystem::path path() const;

  // The entry as it is now (not followed); nullopt with errno set when there is none.
  std::optional<struct stat> entry() const;

  // Opens the entry for reading without following a link and without waiting (a FIFO never
  // holds the caller up); a link, or anything but a plain file, is refused, and with
  // `thisUsersOnly` (the program's own records) a file of another user or one with a second name
  // (a hard link another user made to a file of this user's is no record). The descriptor, or
  // none with the failure recorded.
  UniqueFd openForReading(bool thisUsersOnly);
  // The whole plain file (as openForReading), refused when it holds more than `limit` bytes;
  // nullopt with the failure recorded. `opened`, when given, receives the status of the file read
  // (of its descriptor, not of whatever its name shows by now).
  std::optional<std::string> readAll(size_t limit, bool thisUsersOnly,
                                     struct stat* opened = nullptr);
  // The rest of a file opened by openForReading (for a caller that checks the descriptor first),
  // refused when it holds more than `limit` bytes; nullopt with the failure recorded.
  std::optional<std::string> readOpened(const UniqueFd& fd, size_t limit);

  // The names in folder() (without "." and ".."), read through the descriptor held; empty when it
  // cannot be listed.
  std::vector<std::string> names() const;

  // Removes the entry (not a folder) from its folder, a link as the link it is; 0 or the errno.
  int removeEntry() const;
  // Flushes the folder's entry list to the disk; 0 or the errno.
  int syncFolder() const;

 private:
  // Records a refusal of the entry: "<path> <why>".
  void refuse(int error, const std::string& why);

  UniqueFd folder_;
  std::filesystem::path folderPath_;
  std::string name_;
  int error_ = 0;
  std::string problem_;
};

// Reads the whole plain file `path` names under the link rule, at most `limit` bytes (see
// CheckedPath::readAll); nullopt, with the reason in `reason` when given, when it cannot.
RT_CORE_API std::optional<std::string> readCheckedFile(const std::filesystem::path& path,
                                                       size_t limit, bool thisUsersOnly = false,
                                                       std::string* reason = nullptr);

// The names in the folder open as `folderFd` (an O_PATH descriptor will do), without "." and "..";
// empty when it cannot be listed.
RT_CORE_API std::vector<std::string> namesInFolder(int folderFd);

// Creates `folder` and the folders above it that are missing, under the link rule
// (CheckedPath::makeFolders: no link the rule refuses is followed, so nothing is made outside the
// way the path names). A folder made in a group-writable folder is group-writable too, with that
// folder's group, so that the next user of the group can make files in it. 0, or the error of the
// first folder that could not be made (EACCES for a refused link).
RT_CORE_API std::error_code makeFolders(const std::filesystem::path& folder);
// The same; throws std::runtime_error naming the folder and the reason ("the folder /d/SETTINGS
// cannot be created: Permission denied", or the link refused).
RT_CORE_API void createFolders(const std::filesystem::path& folder);

// Removes the entry `path` names (not a folder; a link at its name as the link it is) in its folder
// resolved under the link rule; 0 or the errno.
RT_CORE_API int removeCheckedFile(const std::filesystem::path& path);

}  // namespace rt
