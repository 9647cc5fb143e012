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

// Select is offered whatever the request (a press on a hidden button fails the script): a pick
// answers completed with the check in the record buffer; Close answers cancelled only when the
// browse was asked to select.
TEST_F(CheckHistoryBrowseTest, SelectIsShownWhateverTheRequestAndCloseAnswersByIt) {
  const struct {
    const char* what;
    int request;
    const char* button;
    int response;
    uint32_t checkNo;  // left in the record buffer (0: not looked at)
  } cases[] = {
      {"a pick, not selecting", 0, "&Select", rt::ui::response::RequestCompleted, 9u},
      {"a pick, selecting", rt::ui::request::SelectRecord, "&Select",
       rt::ui::response::RequestCompleted, 9u},
      {"Close, not selecting", 0, "Cl&ose", rt::ui::response::RequestCompleted, 0u},
      {"Close, selecting", rt::ui::request::SelectRecord, "Cl&ose",
       rt::ui::response::RequestCancelled, 0u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    glo::PA05CHECKHIST.clear();
    glo::GLOBALREQUEST = c.request;
    EXPECT_EQ(qev_testing::playScript("window \"Browse Check History\"\nrow #4 1\npress \"" +
                                          std::string(c.button) + "\"\n",
                                      [] { BrowsePA05CheckHistory2(); }),
              "");
    EXPECT_EQ(glo::GLOBALRESPONSE, c.response);
    if (c.checkNo) {
      EXPECT_EQ(glo::PA05CHECKHIST.CheckNo.get(), c.checkNo);
    }
  }
}

}  // namespace
}  // namespace travune
