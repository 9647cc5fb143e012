#pragma once
// Calendar dates as day numbers and times of day as hundredths, the 4GL's storage forms.
//
// Day numbers: day 4 = 1 Jan 1801 (so day 0 would be 28 Dec 1800); 0 means "no date".
// weekday = day % 7, 0 = Sunday. Times: hundredths of a second since midnight plus 1;
// 0 means "no time". Thread-safety: pure functions, safe from any thread.

#include <cstdint>

namespace rt {

using Date = int32_t;
using Time = int32_t;

// Builds a day number with carry both ways: month 13 -> January of the next year, month 0 ->
// December of the previous; day 0 -> last day of the previous month, day 32 -> into the next.
// Returns 0 when the result falls before 1 Jan 1801 or after 31 Dec 9999.
Date makeDate(int month, int day, int year);
// Parts of a day number; 0 for date 0 (or any non-positive day number).
int monthOf(Date d);
int dayOf(Date d);
int yearOf(Date d);
int weekdayOf(Date d);  // 0 Sunday .. 6 Saturday; 0 for date 0

bool isLeapYear(int year);
int daysInMonth(int month, int year);  // 0 for a month outside 1..12

inline constexpr Time kTimeUnitsPerDay = 8640000;  // hundredths in a day
// hours*360000 + minutes*6000 + seconds*100 + hundredths + 1; no wrap past midnight.
Time makeTime(int hours, int minutes, int seconds, int hundredths = 0);
// Parts of a time; 0 for time 0.
int hoursOf(Time t);
int minutesOf(Time t);
int secondsOf(Time t);
int hundredthsOf(Time t);

}  // namespace rt
