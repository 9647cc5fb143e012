#include "runtime/core/shared_read.h"

#include <sys/stat.h>

#include "runtime/core/checked_path.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

bool within(const fs::path& file, const fs::path& folder) {
  auto f = file.begin();
  for (auto it = folder.begin(); it != folder.end(); ++it, ++f)
    if (it->empty())
      continue;  // a trailing slash
    else if (f == file.end() || *f != *it)
      return false;
  return true;
}

// Whether the folder's group can reach the entry: `bits` for everybody, else for the group when
// the entry has the folder's group.
bool groupMay(const struct stat& st, gid_t group, mode_t others, mode_t groupBits) {
  return (st.st_mode & others) != 0 || (st.st_gid == group && (st.st_mode & groupBits) != 0);
}

// Why the folder's group could not read `real` (a file outside the data folder); empty when it can.
std::string privateProblem(const fs::path& real, const struct stat& file, gid_t group) {
  if (!groupMay(file, group, S_IROTH, S_IRGRP))
    return real.string() + " cannot be read by the data folder's group";
  for (fs::path folder = real.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !groupMay(st, group, S_IXOTH, S_IXGRP))
      return real.string() + " is in " + folder.string() +
             ", which the data folder's group cannot enter";
    if (folder == folder.root_path()) break;
  }
  return {};
}

}  // namespace

DataFolderInput readForDataFolder(const fs::path& path, const fs::path& dataFolder, size_t limit) {
  DataFolderInput in;
  CheckedPath file = CheckedPath::resolve(path, CheckedPath::Last::FollowLink);
  std::optional<std::string> bytes;
  if (file.ok()) bytes = file.readAll(limit, false);
  if (!bytes) {
    in.refusal = file.refusal();
    return in;
  }
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(file.path(), ec);
  const fs::path folder = fs::weakly_canonical(dataFolder, ec);
  if (!within(real, folder)) {
    const std::optional<struct stat> st = file.entry();
    struct stat folderStat {};
    if (!st || ::stat(folder.c_str(), &folderStat) != 0) {
      in.refusal = real.string() + " cannot be checked";
      return in;
    }
    if ((in.refusal = privateProblem(real, *st, folderStat.st_gid)).empty()) in.bytes = bytes;
    return in;
  }
  in.bytes = std::move(bytes);
  return in;
}

}  // namespace rt
