#include "common/settings_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "testing/recording_message_boxes.h"
#include "testing/temp_folder.h"

namespace {

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A save that fails says so, naming the file and why, and leaves the file as it was; one that
// works says nothing.
TEST(SettingsSave, ASaveThatFailsSaysSoAndChangesNothing) {
  const qev_testing::TempFolder temp("settings");
  const auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  const std::filesystem::path readOnly = temp.path() / "QUINDLE.INI";
  std::ofstream(readOnly) << "[CKBNK]\nEXCL=Y\n";
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);  // refused even to root: no write bit at all
  std::ofstream(temp.path() / "RPTINI") << "a file where the folder belongs";
  // A folder others may write, where a link at the settings' folder's name is nobody's to follow.
  const std::filesystem::path open = temp.path() / "OPEN";
  std::filesystem::create_directories(temp.path() / "elsewhere");
  std::filesystem::create_directory(open);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  std::filesystem::create_directory_symlink(temp.path() / "elsewhere", open / "RPTINI");
  const std::string linked =
      (open / "RPTINI").string() + " is a symbolic link in a folder other users can write";
  const struct {
    std::filesystem::path file;
    const char* why;  // empty: saved
  } cases[] = {
      {temp.path() / "REPORTS" / "RPTINI" / "QUINDLE.INI", ""},
      {readOnly, "Permission denied"},
      {temp.path() / "RPTINI" / "QUINDLE.INI", "its folder cannot be created (Not a directory)"},
      {open / "RPTINI" / "QUINDLE.INI", linked.c_str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string before = contentOf(c.file);
    const size_t shown = boxes->requests().size();
    const bool saved = cmn::SaveSettings(
        c.file, rt::IniChanges().set("CKBNK", "EXCL", "N").set("CKBNK", "WHAT", "AP"));
    EXPECT_EQ(saved, *c.why == '\0');
    if (saved) {
      EXPECT_EQ(contentOf(c.file), "[CKBNK]\r\nEXCL=N\r\nWHAT=AP\r\n");
      EXPECT_EQ(boxes->requests().size(), shown);
      continue;
    }
    EXPECT_EQ(contentOf(c.file), before);
    ASSERT_EQ(boxes->requests().size(), shown + 1);
    EXPECT_EQ(boxes->requests().back().title, "Settings Error");
    EXPECT_EQ(boxes->requests().back().text,
              "The settings cannot be saved in " + c.file.string() + ": " + c.why);
  }
  rt::setMessageBoxService(nullptr);
}

}  // namespace
