// The open-file dialog answered by a script's `files` steps.
#include "runtime/ui/file_dialog.h"

#include <gtest/gtest.h>

#include "runtime/ui/script_message_boxes.h"

namespace rt::ui {
namespace {

TEST(FileDialog, ScriptFilesStepsChooseFilesOrCancel) {
  auto runner = ScriptRunner::fromString(
      "files a.txt \"sub dir/b c.txt\" /abs/d.pdf\n"
      "files cancel\n"
      "files \"cancel\"\n"
      "files one.txt two.txt\n");
  ScriptSession session(runner);
  FileDialogRequest multi{"Attach", "/data/PROGRAM", "", true};
  FileDialogAnswer a = chooseFiles(multi);
  ASSERT_TRUE(a.chosen);
  EXPECT_EQ(a.files, (std::vector<std::filesystem::path>{
                         "/data/PROGRAM/a.txt", "/data/PROGRAM/sub dir/b c.txt", "/abs/d.pdf"}));
  EXPECT_FALSE(chooseFiles(multi).chosen);  // the word cancel
  a = chooseFiles(multi);                   // a file that is called cancel
  ASSERT_TRUE(a.chosen);
  EXPECT_EQ(a.files, (std::vector<std::filesystem::path>{"/data/PROGRAM/cancel"}));
  FileDialogRequest single{"Open", "/data", "", false};
  a = chooseFiles(single);  // a one-file dialog keeps the first
  EXPECT_EQ(a.files, (std::vector<std::filesystem::path>{"/data/one.txt"}));
  EXPECT_NO_THROW(runner->expectFinished());
}

TEST(FileDialog, AnUnexpectedDialogFailsTheScriptAndNoAnswerMeansCancelled) {
  {
    auto runner = ScriptRunner::fromString("answer \"x\" \"OK\"\n");
    ScriptSession session(runner);
    EXPECT_THROW(chooseFiles({"Attach", "/", "", true}), ScriptError);
  }
  EXPECT_FALSE(chooseFiles({"Attach", "/", "", true}).chosen);  // headless, nobody to ask
}

}  // namespace
}  // namespace rt::ui
