// The last steps of a whole-file write: the replace check, the rename and the folder flush after
// it.
#include "runtime/core/file_commit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace rt {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> steps;
void record(FileStep step, const fs::path& path) {
  const char* names[] = {"reserved", "temp created", "temp complete", "renamed", "folder synced"};
  steps.push_back(std::string(names[static_cast<int>(step)]) + " " + path.string());
}

class FileCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qevfilecommit_XXXXXX";
    dir = ::mkdtemp(pattern);
    steps.clear();
    setFileStepObserver(record);
  }
  void TearDown() override {
    setFileStepObserver(nullptr);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(FileCommitTest, TheFolderIsFlushedAfterTheRename) {
  std::ofstream(dir / "tmp") << "whole";
  ASSERT_EQ(renameDurably(dir / "tmp", dir / "final"), 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"renamed " + (dir / "final").string(),
                                             "folder synced " + dir.string()}));

  steps.clear();
  EXPECT_NE(renameDurably(dir / "missing", dir / "final"), 0);
  EXPECT_TRUE(steps.empty());  // nothing renamed, nothing flushed
}

TEST_F(FileCommitTest, AReplacedFileKeepsItsModeAndAReadOnlyOneIsRefused) {
  mode_t mode = 0;
  EXPECT_EQ(checkReplaceable(dir / "new", mode), 0);
  EXPECT_EQ(mode, 0644u);

  std::ofstream(dir / "shared") << "x";
  ::chmod((dir / "shared").c_str(), 0664);
  EXPECT_EQ(checkReplaceable(dir / "shared", mode), 0);
  EXPECT_EQ(mode, 0664u);

  // Without any write bit the file is refused, for root too, as a write through it would be.
  std::ofstream(dir / "locked") << "x";
  ::chmod((dir / "locked").c_str(), 0444);
  EXPECT_EQ(checkReplaceable(dir / "locked", mode), EACCES);
}

}  // namespace
}  // namespace rt
