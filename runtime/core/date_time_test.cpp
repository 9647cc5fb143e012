/*
 * Checks the day-number anchors and weekdays, month and day carry in both directions, the
 * calendar's end limits, leap years and month lengths, and the hundredths-plus-one time form. It
 * also checks that a fixed clock is seen from several threads and is released afterwards.
 */
#include "runtime/core/date_time.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "runtime/core/clock.h"

namespace rt {
namespace {

TEST(DateTimeTest, DayNumberAnchorsAndWeekdays) {
  struct Case {
    int m, d, y;
    Date day;
    int weekday;
  } cases[] = {
      {1, 1, 1801, 4, 4},                                // Thursday
      {1, 2, 1801, 5, 5},       {3, 1, 1900, 36222, 4},  // 1900 is not a leap year
      {12, 31, 2049, 90949, 5},                          // the "latest date" sentinel
      {1, 1, 2000, 72687, 6},                            // Saturday
      {2, 29, 2024, 81512, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(makeDate(c.m, c.d, c.y), c.day) << c.m << "/" << c.d << "/" << c.y;
    EXPECT_EQ(weekdayOf(c.day), c.weekday);
    EXPECT_EQ(monthOf(c.day), c.m);
    EXPECT_EQ(dayOf(c.day), c.d);
    EXPECT_EQ(yearOf(c.day), c.y);
  }
  EXPECT_EQ(monthOf(0), 0);
  EXPECT_EQ(dayOf(0), 0);
  EXPECT_EQ(yearOf(0), 0);
  EXPECT_EQ(weekdayOf(0), 0);
}

// Each case names the date it must equal. {25, 1, 2024} carries two years to 1 Jan 2026. {2, 30,
// 2023} runs two days past a 28-day February to 2 Mar 2023. {12, 366, 2025} adds 365 days to 1 Dec
// 2025 across a non-leap February.
TEST(DateTimeTest, MakeDateCarriesBothWays) {
  struct Case {
    int m, d, y;
    int em, ed, ey;
  } cases[] = {
      {13, 1, 2025, 1, 1, 2026},  {0, 15, 2026, 12, 15, 2025},      {3, 0, 2024, 2, 29, 2024},
      {3, 0, 2023, 2, 28, 2023},  {1, 32, 2026, 2, 1, 2026},        {2, 30, 2023, 3, 2, 2023},
      {2, 31, 2024, 3, 2, 2024},  {1, 0, 2026, 12, 31, 2025},       {25, 1, 2024, 1, 1, 2026},
      {-1, 1, 2026, 11, 1, 2025}, {12, 1 + 365, 2025, 12, 1, 2026},
  };
  for (const Case& c : cases) {
    const Date d = makeDate(c.m, c.d, c.y);
    EXPECT_EQ(d, makeDate(c.em, c.ed, c.ey)) << c.m << "/" << c.d << "/" << c.y;
    EXPECT_EQ(monthOf(d), c.em);
    EXPECT_EQ(dayOf(d), c.ed);
    EXPECT_EQ(yearOf(d), c.ey);
  }
  // 31 Dec 1800 would be day 3, one below the first valid day.
  EXPECT_EQ(makeDate(12, 31, 1800), 0);  // before the calendar starts
  EXPECT_EQ(makeDate(1, 1, 10000), 0);
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_TRUE(isLeapYear(2024));
  EXPECT_FALSE(isLeapYear(1900));
  EXPECT_FALSE(isLeapYear(2023));
  EXPECT_EQ(daysInMonth(2, 2024), 29);
  EXPECT_EQ(daysInMonth(2, 2100), 28);
  EXPECT_EQ(daysInMonth(4, 2026), 30);
  EXPECT_EQ(daysInMonth(13, 2026), 0);
}

// For example, 17:30:45.12 is 6120000 + 180000 + 4500 + 12 + 1 = 6304513, and hoursOf takes
// (6304513 - 1) / 360000 = 17.
TEST(DateTimeTest, TimesAreHundredthsPlusOne) {
  EXPECT_EQ(makeTime(0, 0, 0), 1);
  const Time t = makeTime(17, 30, 45, 12);
  EXPECT_EQ(t, 17 * 360000 + 30 * 6000 + 45 * 100 + 12 + 1);
  EXPECT_EQ(hoursOf(t), 17);
  EXPECT_EQ(minutesOf(t), 30);
  EXPECT_EQ(secondsOf(t), 45);
  EXPECT_EQ(hundredthsOf(t), 12);
  EXPECT_EQ(hoursOf(0), 0);
  EXPECT_EQ(minutesOf(0), 0);
}

// The fixed value lives in shared state under a mutex, so threads started after setFixedNow all
// see it. clearFixedNow still runs when an EXPECT fails, since EXPECT does not end the test.
TEST(ClockTest, FixedNowIsSeenByEveryThreadUntilCleared) {
  setFixedNow(makeDate(1, 5, 2026), makeTime(9, 15, 0));
  std::vector<Date> seen(4);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([&seen, i] { seen[i] = today(); });
  for (auto& t : threads) t.join();
  for (Date d : seen) EXPECT_EQ(d, makeDate(1, 5, 2026));
  EXPECT_EQ(clockNow(), makeTime(9, 15, 0));
  clearFixedNow();
  EXPECT_GT(yearOf(today()), 2000);
  EXPECT_GT(clockNow(), 0);
  // The bound is 23:59:60.99, which makeTime encodes as exactly kTimeUnitsPerDay + 100, because
  // localtime may report second 60.
  EXPECT_LE(clockNow(), kTimeUnitsPerDay + 100);  // a leap second stays near the day's end
}

}  // namespace
}  // namespace rt
