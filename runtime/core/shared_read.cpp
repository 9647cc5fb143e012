#include "runtime/core/shared_read.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <utility>
#include <vector>

#include "runtime/core/checked_path.h"
#include "runtime/core/group_access.h"
#include "runtime/core/group_members.h"
#include "runtime/core/unique_fd.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Longer names are shown cut, so a message naming a file stays readable.
constexpr size_t kShownNameLength = 255;

std::string shown(const fs::path& path) {
  const std::string name = path.string();
  return name.size() <= kShownNameLength ? name : name.substr(0, kShownNameLength) + "...";
}

bool sameEntry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

struct FolderAbove {
  UniqueFd fd;  // O_PATH
  struct stat st;
  fs::path path;  // as the walk reached it, for the message
};

// The folders from the one that holds the file read up to the root, each opened from the one below
// through ".." (the folders the file really is in, whatever names are moved meanwhile) and held
// open while they are judged; nullopt when one cannot be looked at.
std::optional<std::vector<FolderAbove>> foldersAbove(const CheckedPath& file) {
  std::vector<FolderAbove> above;
  UniqueFd dir(::openat(file.folder(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  fs::path at = file.folderPath();
  while (dir) {
    struct stat st {};
    if (::fstat(dir.get(), &st) != 0) return std::nullopt;
    UniqueFd up(::openat(dir.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat upSt {};
    if (!up || ::fstat(up.get(), &upSt) != 0) return std::nullopt;
    above.push_back({std::move(dir), st, at});
    if (sameEntry(upSt, st)) return above;  // the root
    dir = std::move(up);
    at = at.parent_path();
  }
  return std::nullopt;
}

// Why the access list, when it is what refuses the group: " under its access list (ACL)".
std::string whyRefused(GroupAccess access) {
  return access == GroupAccess::DeniedByAccessList ? " under its access list (ACL)" : "";
}

// Why the file read (open as `fd`, status `opened`) may not go into what the run writes in the
// data folder (status `data`); empty when it may: the folder's group could read it anyway,
// wherever it lies.
std::string groupProblem(const CheckedPath& file, const UniqueFd& fd, const struct stat& opened,
                         const struct stat& data, const AccountsSource& accounts) {
  const std::string name = shown(file.path());
  // A second name (a hard link into the folder) says nothing of who may read the file by its
  // first one.
  if (opened.st_nlink != 1) return name + " has more than one name (a hard link)";
  // Every member of the group, each with the other groups he is in, judged on each entry.
  const std::optional<std::vector<GroupMember>> members = groupMembers(data.st_gid, accounts);
  if (!members)
    return name + " cannot be checked: the members of the group " + std::to_string(data.st_gid) +
           " cannot be listed";
  const GroupAccess read = groupAccess(fd.get(), opened, *members, S_IROTH);
  if (read == GroupAccess::Unknown)
    return name + " cannot be checked: its access list is unreadable";
  if (read != GroupAccess::Granted)
    return name + " cannot be read by the data folder's group" + whyRefused(read);
  const std::optional<std::vector<FolderAbove>> above = foldersAbove(file);
  if (!above) return name + " cannot be checked";
  for (const FolderAbove& folder : *above) {
    // From the data folder up, whoever cannot enter a folder cannot reach the run's output either.
    if (sameEntry(folder.st, data)) break;
    const GroupAccess enter = groupAccess(folder.fd.get(), folder.st, *members, S_IXOTH);
    if (enter == GroupAccess::Unknown)
      return name + " is in " + shown(folder.path) + ", whose access list is unreadable";
    if (enter != GroupAccess::Granted)
      return name + " is in " + shown(folder.path) +
             ", which the data folder's group cannot enter" + whyRefused(enter);
  }
  return {};
}

}  // namespace

fs::path withoutUpSteps(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal();
}

DataFolderInput readForDataFolder(const fs::path& path, const fs::path& dataFolder, size_t limit,
                                  const AccountsSource& accounts) {
  DataFolderInput in;
  const fs::path named = withoutUpSteps(path);
  if (named.is_relative()) {
    in.reason = shown(path) + " cannot be read: its folder is unknown";
    return in;
  }
  CheckedPath file = CheckedPath::resolve(named, CheckedPath::Last::FollowLink);
  // Held open: who may read it is judged on the file read, not on whatever its name shows by then.
  const UniqueFd fd = file.openForReading(false);
  struct stat opened {};
  std::optional<std::string> bytes;
  if (fd && ::fstat(fd.get(), &opened) == 0) bytes = file.readOpened(fd, limit);
  if (!bytes) {
    in.refusal = file.refusal();
    in.reason = file.readFailure(shown(named));
    return in;
  }
  struct stat data {};
  if (::stat(dataFolder.c_str(), &data) != 0)
    in.refusal = shown(dataFolder) + " cannot be checked";
  else
    in.refusal = groupProblem(file, fd, opened, data, accounts);
  in.reason = in.refusal;
  if (in.refusal.empty()) in.bytes = std::move(bytes);
  return in;
}

}  // namespace rt
