// A list edited in place in its window, driven by a script as a user would: every printable
// character reaches the open editor through the list's keys and is written to the file.
#include <gtest/gtest.h>

#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/data_folder_test.h"
#include "testing/sample_inventory_windows.h"
#include "testing/script_play.h"

namespace rt::ui::samples {
namespace {

class ListKeysInAWindow : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    rt::Paths::setCurrentFolder(folder_);
    lib = std::make_unique<Library>();
    library = lib.get();
    lib->ini.Init(".\\moskard.INI", 0, 0);
    block.entries = {{40, "Duplicate", "%Field: duplicate key"}};
    lib->errors.AddErrors(block);
    StateAccess.SetErrors(&lib->errors);
    SMPSTATE.clear();
    SMPSTATE.set("StateCode", "NV");
    SMPSTATE.set("StateName", "Nevada");
    ASSERT_EQ(StateAccess.TryInsert(), 0);
    WindowOpenQueue::instance().Clear();
    GlobalRequest = 0;
  }
  void TearDown() override {
    StateAccess.SetErrors(nullptr);
    library = nullptr;
    rt::Paths::reset();
    DataFolderTest::TearDown();
  }
  // Plays `script` on the state list; "" when it played through.
  std::string play(const std::string& script) {
    return qev_testing::playScript(script, SelectStates);
  }
  std::string stateName(const std::string& code) {
    SMPSTATE.clear();
    SMPSTATE.set("StateCode", code);
    if (!StateAccess.TryFetch("PKSTATECODE").found()) return "";
    return rt::clip(SMPSTATE.get("StateName").toString());
  }

  std::unique_ptr<Library> lib;
  rt::ErrorBlock block;
};

// Signs named bare or quoted, Shift for a capital and lower case without: the name column
// (which capitalises words) keeps each as typed, and the row is saved with them.
TEST_F(ListKeysInAWindow, AnEditorTakesSignsAsTypedAndSavesThem) {
  EXPECT_EQ(play(R"script(window "Select States"
press "&Insert"
key #9 Z
key #9 Z
key #9 Tab
key #9 Shift+N
key #9 u
key #9 t
key #9 s
key #9 Space
key #9 "&"
key #9 " "
key #9 Shift+C
key #9 o
key #9 .
key #9 -
key #9 #
key #9 1
key #9 /
key #9 2
key #9 "\""
key #9 Enter
row #9 1
press "&Change"
key #9 Tab
key #9 Backspace
key #9 Backspace
key #9 Backspace
key #9 Backspace
key #9 Backspace
key #9 Backspace
key #9 "("
key #9 Shift+-
key #9 "'"
key #9 ,
key #9 "!"
key #9 ")"
key #9 Enter
close
)script"),
            "");
  EXPECT_EQ(stateName("ZZ"), "Nuts & Co.-#1/2\"");
  EXPECT_EQ(stateName("NV"), "(_',!)");
}

// A row in edit is written when the user leaves it, however: another row chosen, another control
// pressed, the window closed. Text the editor refuses keeps the row in edit with the reason told,
// and nothing is written until the user corrects it or gives it up with Esc.
TEST_F(ListKeysInAWindow, ARowInEditIsWrittenWhenTheListIsLeft) {
  const std::string insert =
      "window \"Select States\"\npress \"&Insert\"\nkey #9 Z\nkey #9 Z\n"
      "key #9 Tab\nkey #9 Shift+Z\nkey #9 e\nkey #9 d\n";
  for (const std::string leave : {"row #9 1\nclose\n", "press \"Cl&ose\"\n", "close\n"}) {
    SCOPED_TRACE(leave);
    EXPECT_EQ(play(insert + leave), "");
    EXPECT_EQ(stateName("ZZ"), "Zed");
    ASSERT_TRUE(StateAccess.TryFetch("PKSTATECODE").found());
    ASSERT_EQ(StateAccess.Delete(), 0);
  }
  EXPECT_EQ(
      play("window \"Select States\"\npress \"&Insert\"\nkey #9 Z\nkey #9 Z\nkey #9 Z\n"
           "press \"Cl&ose\"\nanswer \"\\\"ZZZ\\\" (3 characters) is longer than 2 characters.\" "
           "\"OK\"\n"
           "close\nanswer \"\\\"ZZZ\\\" (3 characters) is longer than 2 characters.\" \"OK\"\n"
           "key #9 Esc\nclose\n"),
      "");
  EXPECT_EQ(stateName("ZZ"), "");
}

}  // namespace
}  // namespace rt::ui::samples
