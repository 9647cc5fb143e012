#pragma once
// Calendar dates as day numbers and times of day as hundredths, the 4GL's storage forms.
//
// Day numbers: day 4 = 1 Jan 1801 (so day 0 would be 28 Dec 1800); 0 means "no date".
// weekday = day % 7, 0 = Sunday. Times: hundredths of a second since midnight plus 1;
// 0 means "no time". Thread-safety: pure functions, safe from any thread.

#include <cstdint>

#include "runtime/core/core_export.h"

namespace rt {

using Date = int32_t;
using Time = int32_t;

// Builds a day number with carry both ways: month 13 -> January of the next year, month 0 ->
// December of the previous; day 0 -> last day of the previous month, day 32 -> into the next.
// Returns 0 when the result falls before 1 Jan 1801 or after 31 Dec 9999.
RT_CORE_API Date makeDate(int month, int day, int year);
// Parts of a day number; 0 for date 0 (or any non-positive day number).
RT_CORE_API int monthOf(Date d);
RT_CORE_API int dayOf(Date d);
RT_CORE_API int yearOf(Date d);
RT_CORE_API int weekdayOf(Date d);  // 0 Sunday .. 6 Saturday; 0 for date 0

RT_CORE_API bool isLeapYear(int year);
RT_CORE_API int daysInMonth(int month, int year);  // 0 for a month outside 1..12

inline constexpr Time kTimeUnitsPerDay = 8640000;  // hundredths in a day
// hours*360000 + minutes*6000 + seconds*100 + hundredths + 1; no wrap past midnight.
RT_CORE_API Time makeTime(int hours, int minutes, int seconds, int hundredths = 0);
// Parts of a time; 0 for time 0.
RT_CORE_API int hoursOf(Time t);
RT_CORE_API int minutesOf(Time t);
RT_CORE_API int secondsOf(Time t);
RT_CORE_API int hundredthsOf(Time t);

}  // namespace rt
