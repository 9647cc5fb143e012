#include "runtime/core/shared_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "runtime/core/checked_path.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Folders made in a folder its group may write are the group's to make files in, whatever the
// umask of the run that made them; elsewhere they keep what the umask gives.
TEST(SharedFolder, FoldersMadeInASharedFolderAreTheGroups) {
  const fs::path root = fs::temp_directory_path() / ("shared_folder_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const struct {
    const char* name;
    mode_t mode;  // of the folder they are made in
    mode_t made;  // of each folder made below it
  } cases[] = {{"shared", 0775, 0775}, {"private", 0755, 0755}};
  const mode_t umaskBefore = ::umask(022);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = root / c.name;
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(folder.c_str(), 0, 65534), 0);  // not root's group
    }
    EXPECT_FALSE(makeFolders(folder / "REPORTS" / "CR"));
    struct stat dir {};
    ASSERT_EQ(::stat(folder.c_str(), &dir), 0);
    for (const fs::path& made : {folder / "REPORTS", folder / "REPORTS" / "CR"}) {
      struct stat st {};
      ASSERT_EQ(::stat(made.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, c.made) << made;
      if (c.made & S_IWGRP) {
        EXPECT_EQ(st.st_gid, dir.st_gid) << made;
      }
    }
  }
  ::umask(umaskBefore);
  std::ofstream(root / "FILE") << "a file where a folder is asked for";
  EXPECT_EQ(makeFolders(root / "FILE" / "SUB"), std::make_error_code(std::errc::not_a_directory));
  EXPECT_THROW(createFolders(root / "FILE" / "SUB"), std::runtime_error);
  fs::remove_all(root);
}

}  // namespace
}  // namespace rt
