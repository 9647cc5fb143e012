// The date picker: the month grid, clicks, keys and buttons, including month and year carries.
#include "common/window/date_picker.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "runtime/core/clock.h"
#include "runtime/report/cairo_fonts.h"
#include "runtime/ui/action_input_test_support.h"
#include "runtime/ui/events.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/window.h"

namespace cmn {
namespace {

using rt::makeDate;

class DatePickerTest : public ::testing::Test {
 protected:
  // Pins today to 28 June 2024 so that start 0, the Today button and out-of-range starts give a
  // known date; TearDown clears it again.
  void SetUp() override { rt::setFixedNow(makeDate(6, 28, 2024)); }
  void TearDown() override { rt::clearFixedNow(); }
};

// March 2025 starts on a Saturday and has 31 days: cells 7 to 37 hold its days.
TEST_F(DatePickerTest, MonthGridPlacesDaysFromTheFirstWeekday) {
  DatePicker p(makeDate(3, 15, 2025));
  EXPECT_EQ(p.cell(6).date, 0);
  EXPECT_EQ(p.cell(7).date, makeDate(3, 1, 2025));
  EXPECT_EQ(p.cell(37).date, makeDate(3, 31, 2025));
  for (int k = 38; k <= 42; ++k) EXPECT_EQ(p.cell(k).date, 0) << k;
  EXPECT_EQ(p.dayControlText(6), "  ");
  EXPECT_EQ(p.dayControlText(7), " 1");
  EXPECT_EQ(p.dayControlText(37), "31");
  // 37 slots of three characters make 111.
  EXPECT_EQ(p.dayText().size(), 111u);
  // 15 March is cell 21: column 7, row 3.
  EXPECT_EQ(p.boxX(), 77);
  EXPECT_EQ(p.boxY(), 51);
}

TEST_F(DatePickerTest, ClicksSelectAndASecondClickOnTheSameSpotAccepts) {
  struct Click {
    int x, y;
    rt::Date selected;  // working date after the click
    rt::Date result;    // 0: the call goes on
  };
  struct Case {
    const char* name;
    std::vector<Click> clicks;
  };
  const rt::Date mar3 = makeDate(3, 3, 2025), mar4 = makeDate(3, 4, 2025),
                 start = makeDate(3, 15, 2025);
  // In "empty cell between clicks", the click on an empty cell clears the remembered spot, so the
  // third click on (20, 40) only selects 3 March again.
  const Case cases[] = {
      // 3 March is cell 9: column 2 (x 17..28), row 2 (y 39..50).
      {"same spot twice", {{20, 40, mar3, 0}, {20, 40, mar3, mar3}}},
      {"same day, other spot only selects",
       {{20, 40, mar3, 0}, {27, 49, mar3, 0}, {27, 49, mar3, mar3}}},
      {"another day", {{20, 40, mar3, 0}, {30, 40, mar4, 0}, {30, 40, mar4, mar4}}},
      // Cell 38 (column 3, row 6) holds no day: nothing is selected and the click is forgotten.
      {"empty cell", {{30, 90, start, 0}, {30, 90, start, 0}}},
      {"empty cell between clicks", {{20, 40, mar3, 0}, {30, 90, mar3, 0}, {20, 40, mar3, 0}}},
      {"outside the grid", {{2, 40, start, 0}}},
  };
  for (const auto& c : cases) {
    DatePicker p(start);
    for (const auto& click : c.clicks) {
      // value_or(0) maps nullopt to 0, so a result of 0 in a case means the call goes on.
      auto r = p.click(click.x, click.y);
      EXPECT_EQ(p.workingDate(), click.selected) << c.name;
      EXPECT_EQ(r.value_or(0), click.result) << c.name;
    }
  }
}

TEST_F(DatePickerTest, CellDecodingFollowsTheGridEdges) {
  struct Case {
    int x, y, cell;
  };
  // x 16 is the last unit of column 1 and 17 the first of column 2. x 77 to 89 is column 7, and y
  // 98 is still row 6. x 90, x 4, y 26 and y 99 fall outside the grid.
  const Case cases[] = {{5, 27, 1},  {16, 38, 1}, {17, 38, 2}, {76, 27, 6},  {77, 27, 7},
                        {89, 27, 7}, {5, 39, 8},  {5, 98, 36}, {89, 98, 42}, {90, 27, 0},
                        {4, 27, 0},  {5, 26, 0},  {5, 99, 0}};
  for (const auto& c : cases) EXPECT_EQ(DatePicker::cellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(DatePickerTest, MovesCarryAcrossMonthsAndYears) {
  struct Case {
    const char* name;
    rt::Date start;
    std::function<void(DatePicker&)> move;
    rt::Date expected;
  };
  // Month and year moves keep the day number and let makeDate carry. 31 March 2023 back one month
  // is 31 February, that is 3 March; in 2024 it is 2 March.
  const Case cases[] = {
      {"previous month from 31 March carries into March", makeDate(3, 31, 2023),
       [](DatePicker& p) { p.previousMonth(); }, makeDate(3, 3, 2023)},
      {"in a leap year", makeDate(3, 31, 2024), [](DatePicker& p) { p.previousMonth(); },
       makeDate(3, 2, 2024)},
      {"previous month from January", makeDate(1, 10, 2024),
       [](DatePicker& p) { p.previousMonth(); }, makeDate(12, 10, 2023)},
      {"next month from December", makeDate(12, 10, 2024), [](DatePicker& p) { p.nextMonth(); },
       makeDate(1, 10, 2025)},
      {"next year from 29 February", makeDate(2, 29, 2024), [](DatePicker& p) { p.nextYear(); },
       makeDate(3, 1, 2025)},
      {"previous year", makeDate(6, 5, 2024), [](DatePicker& p) { p.previousYear(); },
       makeDate(6, 5, 2023)},
      {"right from the month's last day", makeDate(4, 30, 2024),
       [](DatePicker& p) { p.stepDays(1); }, makeDate(5, 1, 2024)},
      {"down past the year end", makeDate(12, 28, 2024), [](DatePicker& p) { p.stepDays(7); },
       makeDate(1, 4, 2025)},
      {"home returns to the start", makeDate(6, 5, 2024),
       [](DatePicker& p) {
         p.nextYear();
         p.stepDays(3);
         // Home returns to the constructor's start date, not to the date reached before it.
         p.goToStart();
       },
       makeDate(6, 5, 2024)},
      {"today", makeDate(1, 1, 2020), [](DatePicker& p) { p.goToToday(); }, makeDate(6, 28, 2024)},
  };
  for (const auto& c : cases) {
    DatePicker p(c.start);
    c.move(p);
    EXPECT_EQ(p.workingDate(), c.expected) << c.name;
    EXPECT_EQ(p.shownMonth(), rt::monthOf(c.expected)) << c.name;
    // Finds the cell holding the expected date, which shows the grid was rebuilt for its month;
    // the box must sit on that cell.
    const int k = [&] {
      for (int i = 1; i <= DatePicker::kCells; ++i)
        if (p.cell(i).date == c.expected) return i;
      return 0;
    }();
    ASSERT_NE(k, 0) << c.name << ": the month shown lacks the date";
    EXPECT_EQ(p.boxX(), p.cell(k).x) << c.name;
    EXPECT_EQ(p.boxY(), p.cell(k).y) << c.name;
  }
}

TEST_F(DatePickerTest, DaySteps) {
  // Left from Sunday 14 April 2024 (column 1) goes to Saturday 13 April, one row up in column 7.
  DatePicker p(makeDate(4, 14, 2024));
  // Rows are 12 units apart, hence y - 12 for the row above.
  const int y = p.boxY();
  EXPECT_EQ(p.boxX(), 5);
  p.stepDays(-1);
  EXPECT_EQ(p.workingDate(), makeDate(4, 13, 2024));
  EXPECT_EQ(p.boxX(), 77);
  EXPECT_EQ(p.boxY(), y - 12);
  p.stepDays(1);
  EXPECT_EQ(p.boxX(), 5);
  EXPECT_EQ(p.boxY(), y);
  // Up from 14 April is 7 April: the same column, one row up.
  p.stepDays(-7);
  EXPECT_EQ(p.workingDate(), makeDate(4, 7, 2024));
  EXPECT_EQ(p.boxY(), y - 12);
}

// Runs the picker window under a script; returns the picker's result.
rt::Date runScripted(rt::Date start, const std::string& script) {
  // Each run gets its own script, which must be used up by the time the picker returns.
  auto runner = rt::ui::ScriptRunner::fromString(script);
  rt::ui::ScriptSession session(runner);
  rt::Date r = WQ::CalendarZorpel(start);
  runner->expectFinished();
  return r;
}

// In December, PgDn gives 31 January 2025. January 2025 begins on a Wednesday, so control 1 is
// blank and control 4 (?MONTHTEXT_10_11) shows 1.
TEST_F(DatePickerTest, WindowKeysAndButtons) {
  struct Case {
    const char* name;
    rt::Date start;
    const char* script;
    rt::Date result;
  };
  // Ctrl+PgUp from 29 February 2024 carries to 1 March 2023, and Ctrl+PgDn from there gives 1
  // March 2024. Home undoes every arrow move. Esc and Cancel return 0 even after a move, while the
  // close box returns the moved date.
  const Case cases[] = {
      {"0 opens on today, Enter takes it", 0,
       "window \"Calendar\"\nexpect ?WORKINGDATE \"June 28, 2024\"\nkey \"&OK\" Enter\n",
       makeDate(6, 28, 2024)},
      {"page down in December shows January", makeDate(12, 31, 2024),
       "key \"&OK\" PgDn\nexpect ?WORKINGDATE \"January 31, 2025\"\nexpect ?MONTHTEXT_1_2 \"\"\n"
       "expect ?MONTHTEXT_10_11 \"1\"\npress \"&OK\"\n",
       makeDate(1, 31, 2025)},
      {"page up from 31 March stays in March", makeDate(3, 31, 2023),
       "key \"&OK\" PgUp\nexpect ?WORKINGDATE \"March 3, 2023\"\npress \"&OK\"\n",
       makeDate(3, 3, 2023)},
      {"ctrl keys move years", makeDate(2, 29, 2024),
       "key \"&OK\" Ctrl+PgUp\nexpect ?WORKINGDATE \"March 1, 2023\"\nkey \"&OK\" Ctrl+PgDn\nkey "
       "\"&OK\" Enter\n",
       makeDate(3, 1, 2024)},
      {"arrows and Home", makeDate(4, 30, 2024),
       "key \"&OK\" Right\nexpect ?WORKINGDATE \"May 1, 2024\"\nkey \"&OK\" Up\n"
       "expect ?WORKINGDATE \"April 24, 2024\"\nkey \"&OK\" Down\nkey \"&OK\" Left\n"
       "expect ?WORKINGDATE \"April 30, 2024\"\nkey \"&OK\" Down\nkey \"&OK\" Home\npress "
       "\"&OK\"\n",
       makeDate(4, 30, 2024)},
      {"buttons move months and years", makeDate(1, 15, 2024),
       "press ?MONTHMINUS\nexpect ?WORKINGDATE \"December 15, 2023\"\npress ?YEARPLUS\npress "
       "?MONTHPLUS\n"
       "press ?YEARMINUS\nexpect ?WORKINGDATE \"January 15, 2024\"\npress \"&Today\"\npress "
       "\"&OK\"\n",
       makeDate(6, 28, 2024)},
      {"Esc returns 0 after a move", makeDate(5, 5, 2024), "key \"&OK\" Right\nkey \"&OK\" Esc\n",
       0},
      {"Cancel returns 0 after a move", makeDate(5, 5, 2024),
       "key \"&OK\" Down\npress \"&Cancel\"\n", 0},
      {"the close box keeps the working date", makeDate(5, 5, 2024), "key \"&OK\" Right\nclose\n",
       makeDate(5, 6, 2024)},
  };
  // An exception from a scripted run becomes a failure of that case, so the remaining cases still
  // run.
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(runScripted(c.start, c.script), c.result) << c.name;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

// The calendar runs from 1 January 1801 (day 4) to 31 December 9999: a move past either end
// leaves the working date where it was, and a start date outside that range opens on today.
TEST_F(DatePickerTest, MovesStopAtTheEndsOfTheCalendar) {
  struct Case {
    const char* name;
    rt::Date start;
    std::function<void(DatePicker&)> move;
    rt::Date expected;
  };
  const rt::Date first = makeDate(1, 1, 1801), last = makeDate(12, 31, 9999);
  // Starts of 2 and -40 lie before day 4 and last + 1 lies past the end, so each opens on the
  // pinned today.
  const Case cases[] = {
      {"left from the first day", first, [](DatePicker& p) { p.stepDays(-1); }, first},
      {"up from the first week", makeDate(1, 3, 1801), [](DatePicker& p) { p.stepDays(-7); },
       makeDate(1, 3, 1801)},
      {"previous month from January 1801", makeDate(1, 30, 1801),
       [](DatePicker& p) { p.previousMonth(); }, makeDate(1, 30, 1801)},
      {"previous year from 1801", makeDate(6, 5, 1801), [](DatePicker& p) { p.previousYear(); },
       makeDate(6, 5, 1801)},
      {"right from the last day", last, [](DatePicker& p) { p.stepDays(1); }, last},
      {"next month from December 9999", makeDate(12, 5, 9999), [](DatePicker& p) { p.nextMonth(); },
       makeDate(12, 5, 9999)},
      {"a start before the calendar opens on today", 2, [](DatePicker&) {}, makeDate(6, 28, 2024)},
      {"a negative start opens on today", -40, [](DatePicker&) {}, makeDate(6, 28, 2024)},
      {"a start past the calendar opens on today", last + 1, [](DatePicker&) {},
       makeDate(6, 28, 2024)},
  };
  for (const auto& c : cases) {
    DatePicker p(c.start);
    c.move(p);
    EXPECT_EQ(p.workingDate(), c.expected) << c.name;
    EXPECT_EQ(p.shownMonth(), rt::monthOf(c.expected)) << c.name;
  }
  // The window keeps showing a real date at the first day.
  EXPECT_EQ(
      runScripted(first,
                  "key \"&OK\" Left\nexpect ?WORKINGDATE \"January 1, 1801\"\nkey \"&OK\" Enter\n"),
      first);
}

// Plays one action per request of the window.
using rt::ui::testing::ActionInput;

TEST_F(DatePickerTest, WindowTakesRegionClicksAndDayTexts) {
  // Acts as a front end: sets the region's MouseX and MouseY, then posts Accepted for the region,
  // as takeAccepted expects.
  auto clickAt = [](int x, int y) {
    return [x, y](rt::ui::Window& w) {
      w.setProperty(calendar::kRegion, calendar::kMouseX, x);
      w.setProperty(calendar::kRegion, calendar::kMouseY, y);
      w.post(rt::ui::event::Accepted, calendar::kRegion);
    };
  };
  auto input = std::make_shared<ActionInput>();
  // June 2024 starts on a Saturday: 3 June is cell 9 (column 2, row 2).
  input->actions = {clickAt(20, 40), clickAt(21, 41), clickAt(21, 41)};
  rt::ui::setThreadInput(input);
  // (20, 40) selects 3 June. (21, 41) is another spot in the same cell, so it only selects; its
  // repeat accepts.
  EXPECT_EQ(WQ::CalendarQuindle(0), makeDate(6, 3, 2024));
  // A click reported on a day text lands in the middle of its cell; twice accepts.
  input->actions = {
      [](rt::ui::Window& w) { w.post(rt::ui::event::Accepted, calendar::kFirstDay + 10); },
      [](rt::ui::Window& w) {
        // Day control 11 is cell 11. June 2024's 1st is in cell 7, so cell 11 holds 5 June, which
        // the first report selected.
        EXPECT_EQ(w.contents(calendar::kWorkingDate), "June 5, 2024");
        w.post(rt::ui::event::Accepted, calendar::kFirstDay + 10);
      }};
  // The second report repeats the same centre coordinates and so accepts 5 June.
  EXPECT_EQ(WQ::CalendarVorlind(0), makeDate(6, 5, 2024));
  rt::ui::setThreadInput(nullptr);
}

// The weekday headings sit over 12-unit columns: with real font metrics each name fits its
// column, so none is cut at the edge or runs into the next.
TEST_F(DatePickerTest, WeekdayHeadingsFitTheirColumns) {
  rt::report::CairoTextMeasurer m;
  std::vector<std::string> tooWide;
  auto input = std::make_shared<ActionInput>();
  input->actions = {[&](rt::ui::Window& w) {
    const auto& wf = w.def().font;
    rt::Font base;
    base.face = wf.face;
    base.points = wf.size > 0 ? wf.size : 8;
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // A horizontal dialog unit is a quarter of the average character width, so a 12-unit column is
    // three average characters wide; the average is taken over the alphabet.
    const double column = 12 * (m.width(alphabet, base) / static_cast<double>(alphabet.size())) / 4;
    for (int c = 0; c < 7; ++c) {
      const int feq = calendar::kFirstHeading + c;
      rt::Font f = base;
      // A heading without its own size is measured at the window's base size.
      if (auto size = w.property(feq, rt::ui::prop::FontSize); !size.isNull())
        f.points = static_cast<double>(size.toInt());
      const std::string text = w.property(feq, rt::ui::prop::Text).toString();
      if (m.width(text, f) > column) tooWide.push_back(text);
    }
    // Closing ends the call once the headings are measured; the date returned is not checked.
    w.post(rt::ui::event::CloseWindow);
  }};
  rt::ui::setThreadInput(input);
  WQ::CalendarZorpel(0);
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(tooWide, std::vector<std::string>{});
}

TEST_F(DatePickerTest, TravuneCancelCaption) {
  // This export's cancel caption is "C&ancel", and pressing it returns 0.
  auto runner = rt::ui::ScriptRunner::fromString("press \"C&ancel\"\n");
  rt::ui::ScriptSession session(runner);
  EXPECT_EQ(WQ::CalendarVorlind(makeDate(1, 2, 2024)), 0);
  runner->expectFinished();
}

}  // namespace
}  // namespace cmn
