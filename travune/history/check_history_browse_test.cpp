// The check-number lookup under scripts: its locator shows the digits as typed and moves the list
// to the first check at or above them, and Select leaves that check in the record buffer.
#include "travune/history/check_history_browse.h"

#include <gtest/gtest.h>

#include "runtime/ui/window_manager.h"
#include "testing/script_play.h"
#include "travune/travune_test_support.h"

namespace travune {
namespace {

class CheckHistoryBrowseTest : public testing::RegisterReportFixture {
 protected:
  void SetUp() override {
    RegisterReportFixture::SetUp();
    addEmployee(1, "E001", "Nguyen", "Alice", "B");
    uint32_t id = 0;
    for (uint32_t no : {9u, 10u, 1005u, 1006u, 1007u}) addCheck({.id = ++id, .no = no});
  }
};

TEST_F(CheckHistoryBrowseTest, LocatorShowsTheTypedDigitsAndSelectTakesTheCheckAtThem) {
  glo::GLOBALREQUEST = rt::ui::request::SelectRecord;
  EXPECT_EQ(qev_testing::playScript("window \"Browse Check History\"\n"
                                    "key #4 1\n"
                                    "key #4 0\n"
                                    "expect #3 \"10\"\n"
                                    "key #4 0\n"
                                    "key #4 6\n"
                                    "expect #3 \"1006\"\n"
                                    "press \"&Select\"\n",
                                    [] { BrowsePA05CheckHistory2(); }),
            "");
  EXPECT_EQ(glo::GLOBALRESPONSE, rt::ui::response::RequestCompleted);
  EXPECT_EQ(glo::PA05CHECKHIST.CheckNo.get(), 1006u);
}

}  // namespace
}  // namespace travune
