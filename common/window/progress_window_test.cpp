#include "common/window/progress_window.h"

#include <gtest/gtest.h>

#include "runtime/ui/control_def_builder.h"

namespace cmn {
namespace {

std::string barShown(ProgressWindow& w) {
  return w.window().control(ProgressWindow::kBar)->contents();
}

// A run without a total steps the bar up to its top and round again from 0, whether the bar is
// bound (redrawn from its variable) or set directly.
TEST(ProgressWindow, StepsRoundPastTheTopBoundOrNot) {
  struct Case {
    const char* barUse;
    int stepTop;
  };
  for (const Case& c : {Case{"?LOC:PROGRESS", 199}, Case{"", 100}}) {
    ProgressWindow w({.title = "Working",
                      .w = 180,
                      .h = 30,
                      .barUse = c.barUse,
                      .barW = 160,
                      .stepTop = c.stepTop});
    for (int i = 1; i <= c.stepTop; ++i) w.step();
    EXPECT_EQ(w.value(), c.stepTop) << c.barUse;
    EXPECT_EQ(barShown(w), std::to_string(c.stepTop)) << c.barUse;
    w.step();
    EXPECT_EQ(barShown(w), "0") << c.barUse;
    w.step();
    w.step();
    w.restart();  // a new phase: counts from 0 again, the bar stays until the next step
    EXPECT_EQ(barShown(w), "2") << c.barUse;
    w.step();
    EXPECT_EQ(barShown(w), "1") << c.barUse;
  }
}

TEST(ProgressWindow, ShowsAPercentHeldTo100OnlyWhenItChanges) {
  std::string note = "x";
  ProgressWindow w(
      {.title = "Zipping...",
       .barUse = "?T:BAR",
       .more = {rt::ui::makeControl(2, rt::ui::ControlType::String, "?T:NOTE", "", 0, 0, 10, 10)}},
      {{"T:NOTE", rt::ui::bindString(note)}});
  EXPECT_EQ(w.window().title(), "Zipping...");
  EXPECT_EQ(w.window().control(2)->contents(), "x");  // the caller's lines are bound and shown
  EXPECT_FALSE(w.show(0));
  EXPECT_TRUE(w.show(40));
  EXPECT_EQ(barShown(w), "40");
  EXPECT_FALSE(w.show(40));
  EXPECT_TRUE(w.show(250));
  EXPECT_EQ(w.value(), 100);
  EXPECT_TRUE(w.show(-3));
  EXPECT_EQ(barShown(w), "0");
}

}  // namespace
}  // namespace cmn
