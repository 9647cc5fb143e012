/*
 * Tests the calendar by playing scripted input against Ask, checking both the response and
 * SelectedDate. A second test checks the grid start for two months and for the zero date.
 */
#include "runtime/ui/calendar.h"

#include <gtest/gtest.h>

#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui {
namespace {

TEST(Calendar, ReturnsTheChosenDateOrKeepsItWhenCancelled) {
  struct Case {
    std::string script;
    int response;
    rt::Date selected;
  };
  const rt::Date start = rt::makeDate(3, 15, 2026);
  // SelectedDate is seeded with 7 so each cancelled case can prove it is left unchanged; the first
  // script also checks that the entry starts on the start date.
  const std::vector<Case> cases = {
      {"window \"Select a Date\"\nexpect #1 \"03/15/2026\"\ntype #1 \"4/2/2026\"\npress \"&OK\"\n",
       response::RequestCompleted, rt::makeDate(4, 2, 2026)},
      {"window \"Select a Date\"\ntype #1 \"4/2/2026\"\npress \"&Cancel\"\n",
       response::RequestCancelled, 7},
      {"window \"Select a Date\"\nclose\n", response::RequestCancelled, 7},
  };
  for (const Case& c : cases) {
    // Each case gets its own runner and session, and expectFinished confirms the whole script was
    // played.
    auto runner = ScriptRunner::fromString(c.script);
    ScriptSession session(runner);
    CalendarClass cal;
    cal.SelectedDate = 7;
    EXPECT_EQ(cal.Ask("Select a Date", start), c.response) << c.script;
    EXPECT_EQ(cal.SelectedDate, c.selected) << c.script;
    EXPECT_NO_THROW(runner->expectFinished());
  }
}

TEST(Calendar, MonthGridStartsOnTheSundayBeforeTheFirst) {
  // 1 March 2026 is a Sunday; 1 April 2026 a Wednesday.
  EXPECT_EQ(CalendarClass::gridStart(rt::makeDate(3, 15, 2026)), rt::makeDate(3, 1, 2026));
  // 30 April reaches the same grid as any April date: back to Wednesday 1 April, then three days
  // to Sunday 29 March.
  EXPECT_EQ(CalendarClass::gridStart(rt::makeDate(4, 30, 2026)), rt::makeDate(3, 29, 2026));
  EXPECT_EQ(CalendarClass::gridStart(0), 0);
}

}  // namespace
}  // namespace rt::ui
