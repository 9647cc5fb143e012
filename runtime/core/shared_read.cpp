#include "runtime/core/shared_read.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>
#include <vector>

#include "runtime/core/checked_path.h"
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

// Whether the folder's group can reach the entry: `bits` for everybody, else for the group when
// the entry has the folder's group.
bool groupMay(const struct stat& st, gid_t group, mode_t others, mode_t groupBits) {
  return (st.st_mode & others) != 0 || (st.st_gid == group && (st.st_mode & groupBits) != 0);
}

struct FolderAbove {
  struct stat st;
  fs::path path;  // as the walk reached it, for the message
};

// The folders from the one that holds the file read up to the root, each opened from the one below
// through ".." (the folders the file really is in, whatever names are moved meanwhile); nullopt
// when one cannot be looked at.
std::optional<std::vector<FolderAbove>> foldersAbove(const CheckedPath& file) {
  std::vector<FolderAbove> above;
  UniqueFd dir(::openat(file.folder(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  fs::path at = file.folderPath();
  while (dir) {
    FolderAbove folder{{}, at};
    if (::fstat(dir.get(), &folder.st) != 0) return std::nullopt;
    above.push_back(folder);
    UniqueFd up(::openat(dir.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat upSt {};
    if (!up || ::fstat(up.get(), &upSt) != 0) return std::nullopt;
    if (sameEntry(upSt, folder.st)) return above;  // the root
    dir = std::move(up);
    at = at.parent_path();
  }
  return std::nullopt;
}

// Why the file read (status `opened`) may not go into what the run writes in the data folder
// (status `data`); empty when it may: the folder's group could read it anyway, wherever it lies.
std::string groupProblem(const CheckedPath& file, const struct stat& opened,
                         const struct stat& data) {
  const std::string name = shown(file.path());
  // A second name (a hard link into the folder) says nothing of who may read the file by its
  // first one.
  if (opened.st_nlink != 1) return name + " has more than one name (a hard link)";
  if (!groupMay(opened, data.st_gid, S_IROTH, S_IRGRP))
    return name + " cannot be read by the data folder's group";
  const std::optional<std::vector<FolderAbove>> above = foldersAbove(file);
  if (!above) return name + " cannot be checked";
  for (const FolderAbove& folder : *above) {
    // From the data folder up, whoever cannot enter a folder cannot reach the run's output either.
    if (sameEntry(folder.st, data)) break;
    if (!groupMay(folder.st, data.st_gid, S_IXOTH, S_IXGRP))
      return name + " is in " + shown(folder.path) + ", which the data folder's group cannot enter";
  }
  return {};
}

}  // namespace

fs::path withoutUpSteps(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal();
}

DataFolderInput readForDataFolder(const fs::path& path, const fs::path& dataFolder, size_t limit) {
  DataFolderInput in;
  const fs::path named = withoutUpSteps(path);
  if (named.is_relative()) {
    in.reason = shown(path) + " cannot be read: its folder is unknown";
    return in;
  }
  CheckedPath file = CheckedPath::resolve(named, CheckedPath::Last::FollowLink);
  struct stat opened {};
  std::optional<std::string> bytes = file.readAll(limit, false, &opened);
  if (!bytes) {
    in.refusal = file.refusal();
    in.reason = file.readFailure(shown(named));
    return in;
  }
  struct stat data {};
  if (::stat(dataFolder.c_str(), &data) != 0)
    in.refusal = shown(dataFolder) + " cannot be checked";
  else
    in.refusal = groupProblem(file, opened, data);
  in.reason = in.refusal;
  if (in.refusal.empty()) in.bytes = std::move(bytes);
  return in;
}

}  // namespace rt
