// The one whole-file write: its rules for an existing file (mode, read-only, symbolic links, names
// that may not be replaced) and the steps it reports.
#include "runtime/core/file_commit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/colleague_files.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> steps;
void record(FileStep step, const fs::path& path) {
  const char* names[] = {"reserved", "temp created", "temp complete", "renamed", "folder synced"};
  const bool temp = step == FileStep::TempCreated || step == FileStep::TempComplete;
  steps.push_back(std::string(names[static_cast<int>(step)]) + " " +
                  (temp ? path.parent_path() : path).string());
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

mode_t modeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

size_t entries(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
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

TEST_F(FileCommitTest, EachRuleForAnExistingNameInOneTable) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& target, const fs::path& other)> before;
    bool replace;
    int error;            // what the write returns
    const char* written;  // the file the write lands in: "target" or "other" (a link's end)
    std::string content;  // that file's content afterwards
    mode_t mode;
  };
  auto file = [](const fs::path& p, mode_t mode) {
    std::ofstream(p) << "old";
    ::chmod(p.c_str(), mode);
  };
  const Case cases[] = {
      {"new file", [](auto&, auto&) {}, true, 0, "target", "new", 0644},
      {"replaced file gets a new file's mode", [&](auto& t, auto&) { file(t, 0666); }, true, 0,
       "target", "new", 0644},
      {"read-only file refused, for root too", [&](auto& t, auto&) { file(t, 0444); }, true, EACCES,
       "target", "old", 0444},
      {"link written at its target, which gets a new file's mode",
       [&](auto& t, auto& o) {
         file(o, 0777);
         fs::create_symlink(o, t);
       },
       true, 0, "other", "new", 0644},
      {"link to a link to a file not there yet",
       [&](auto& t, auto& o) {
         fs::create_symlink(o, t.string() + ".first");
         fs::create_symlink(t.string() + ".first", t);
       },
       true, 0, "other", "new", 0644},
      {"link to a read-only file refused",
       [&](auto& t, auto& o) {
         file(o, 0444);
         fs::create_symlink(o, t);
       },
       true, EACCES, "other", "old", 0444},
      {"name kept without replace", [&](auto& t, auto&) { file(t, 0644); }, false, EEXIST, "target",
       "old", 0644},
      {"link kept without replace",
       [&](auto& t, auto& o) {
         file(o, 0644);
         fs::create_symlink(o, t);
       },
       false, EEXIST, "other", "old", 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "upload");
    const fs::path target = dir / "FILE.TXT", other = dir / "upload" / "FILE.TXT";
    c.before(target, other);
    const bool wasLink = fs::is_symlink(fs::symlink_status(target));
    WholeFileOptions options;
    if (!c.replace) options.keepExisting();
    EXPECT_EQ(writeFileWhole(target, "new", options), c.error);
    const fs::path written = std::string(c.written) == "target" ? target : other;
    EXPECT_EQ(slurp(written), c.content);
    EXPECT_EQ(modeOf(written), c.mode);
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(target)), wasLink);  // a link stays a link
    // No temporary file is left beside either.
    for (const fs::path& folder : {dir, dir / "upload"})
      for (const auto& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().filename().string().rfind(".qev-", 0), 0u) << e.path();
  }
}

// A file added to is copied only up to a size: a huge (or sparse) file at the name is refused at
// once, saying why, and neither it nor the folder gains anything.
TEST_F(FileCommitTest, AnAppendRefusesAFileAboveTheCopyLimit) {
  const fs::path target = dir / "BANK.TXT";
  std::ofstream(target) << "x";
  fs::resize_file(target, WholeFileWriter::kMaxCopiedBytes + 1);
  WholeFileWriter file(target, WholeFileOptions());
  ASSERT_EQ(file.open(), 0);
  uintmax_t copied = 0;
  EXPECT_EQ(file.copyExisting(copied), EFBIG);
  EXPECT_EQ(file.reason(EFBIG), target.string() +
                                    " is larger than 64 MiB, more than a file added to is copied; "
                                    "nothing was written");
  file.abandon();
  EXPECT_EQ(fs::file_size(target), WholeFileWriter::kMaxCopiedBytes + 1);
  EXPECT_EQ(entries(dir), 1u);
}

// A folder its group may write is shared by several users: a file made there must stay writable
// for the others of the group (the next month's bank file is appended by whoever runs it).
TEST_F(FileCommitTest, ANewFileInAGroupWritableFolderIsGroupWritable) {
  const struct {
    mode_t folder;
    mode_t newMode;
    mode_t expected;
  } cases[] = {{0755, 0644, 0644}, {02775, 0644, 0664}, {0770, 0640, 0660}, {0775, 0600, 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const fs::path folder = dir / std::to_string(c.folder);
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
    const WholeFileOptions options = WholeFileOptions(".t-", ".w").withNewMode(c.newMode);
    ASSERT_EQ(writeFileWhole(folder / "NEW.TXT", "x", options), 0);
    EXPECT_EQ(modeOf(folder / "NEW.TXT"), c.expected);
    // A file opened to everybody (by another user of the folder, say) gets the folder's mode.
    ::chmod((folder / "NEW.TXT").c_str(), 0666);
    ASSERT_EQ(writeFileWhole(folder / "NEW.TXT", "y", options), 0);
    EXPECT_EQ(modeOf(folder / "NEW.TXT"), c.expected);
  }
}

// A colleague's file opened to everybody, replaced by this user's run in the shared folder, becomes
// this user's file with the folder's mode, not a file of hers anybody may change.
TEST_F(FileCommitTest, AColleaguesFileOpenToAllGetsTheSharedModeWhenReplaced) {
  if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
  qev_testing::shareWithOffice(dir);
  const fs::path file = dir / "BANK.CSV";
  for (const mode_t open : {0666, 0777}) {
    SCOPED_TRACE(open);
    ASSERT_TRUE(qev_testing::asColleague([&] {
      std::ofstream(file) << "theirs";
      return ::chmod(file.c_str(), open) == 0;
    }));
    ASSERT_EQ(writeFileWhole(file, "mine", WholeFileOptions()), 0);
    EXPECT_EQ(modeOf(file), 0664u);
    EXPECT_EQ(slurp(file), "mine");
    fs::remove(file);
  }
}

TEST_F(FileCommitTest, StepsAreReportedAndTheFolderIsFlushedAfterTheRename) {
  const fs::path target = dir / "final";
  ASSERT_EQ(writeFileWhole(target, "whole", WholeFileOptions()), 0);
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "temp created " + dir.string(), "temp complete " + dir.string(),
                       "renamed " + target.string(), "folder synced " + dir.string()}));

  // A name that is taken is left alone: nothing renamed or flushed, and the same bytes can take
  // another name.
  steps.clear();
  WholeFileWriter file(target, WholeFileOptions(".qev-eml-").keepExisting().withNewMode(0600));
  ASSERT_EQ(file.open(), 0);
  file.write("message");
  EXPECT_EQ(file.commit(), EEXIST);
  EXPECT_EQ(steps, (std::vector<std::string>{"temp created " + dir.string(),
                                             "temp complete " + dir.string()}));
  ASSERT_EQ(file.commitAs(dir / "second"), 0);
  EXPECT_EQ(slurp(dir / "second"), "message");
  EXPECT_EQ(modeOf(dir / "second"), 0600u);
  EXPECT_EQ(slurp(target), "whole");
  EXPECT_EQ(entries(dir), 2u);

  // A write never committed leaves the file and no temporary file.
  {
    WholeFileWriter abandoned(target, WholeFileOptions());
    ASSERT_EQ(abandoned.open(), 0);
    abandoned.write(std::string(200000, 'x'));  // past the buffer, so bytes reached the disk
  }
  EXPECT_EQ(slurp(target), "whole");
  EXPECT_EQ(entries(dir), 2u);
}

TEST_F(FileCommitTest, AMoveKeepsAFileUnderTheNewNameUnlessToldToReplaceIt) {
  std::ofstream(dir / "a") << "a";
  std::ofstream(dir / "b") << "b";
  EXPECT_EQ(moveFile(dir / "a", dir / "b", false), EEXIST);
  EXPECT_EQ(slurp(dir / "b"), "b");
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(moveFile(dir / "a", dir / "c", false), 0);
  EXPECT_EQ(moveFile(dir / "c", dir / "b", true), 0);
  EXPECT_EQ(slurp(dir / "b"), "a");
  EXPECT_EQ(entries(dir), 1u);
  EXPECT_EQ(steps.back(), "folder synced " + dir.string());
  EXPECT_NE(moveFile(dir / "missing", dir / "d", true), 0);
}

}  // namespace
}  // namespace rt
