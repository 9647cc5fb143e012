/*
 * Converts between day numbers and calendar dates by shifting a days-since-1970 count by the count
 * for 28 Dec 1800, so 1 Jan 1801 becomes day 4. Times are packed as hundredths since midnight plus
 * one. The date part extractors return 0 outside 1 Jan 1801..31 Dec 9999, and the time ones return
 * 0 for a time of 0 or less.
 */
#include "runtime/core/date_time.h"

namespace rt {
namespace {

// Days since 1 Jan 1970 of a proleptic Gregorian date (month 1..12, any day offset).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March so the leap day falls at the end of a year, which puts January
  // and February in the previous year. 146097 is the number of days in 400 Gregorian years.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year, month, day;
};

Civil civilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// 1 Jan 1801 lies four days after 28 Dec 1800, which gives kFirstDay = 4. 31 Dec 1800 is day 3,
// which makeDate rejects.
const int64_t kEpoch = daysFromCivil(1800, 12, 28);  // day 0
constexpr Date kFirstDay = 4;                        // 1 Jan 1801
const Date kLastDay = static_cast<Date>(daysFromCivil(9999, 12, 31) - kEpoch);

bool valid(Date d) {
  return d >= kFirstDay && d <= kLastDay;
}

Civil civil(Date d) {
  return civilFromDays(kEpoch + d);
}

int64_t floorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

Date makeDate(int month, int day, int year) {
  // Month carry: month 13 is January of the next year, month 0 December of the previous.
  const int64_t m0 = static_cast<int64_t>(month) - 1;
  // floorDiv rounds toward minus infinity so negative months carry down: month -1 of 2026 gives m0
  // = -2, y = 2025 and m = 11.
  const int64_t y = static_cast<int64_t>(year) + floorDiv(m0, 12);
  const int m = static_cast<int>(m0 - floorDiv(m0, 12) * 12) + 1;
  // Years outside this window return 0 at once, whatever the day carry would do; the exact limit
  // is the day-number check below.
  if (y < 1700 || y > 10100) return 0;
  // Day carry: day 0 is the last day of the previous month, day 32 runs into the next.
  const int64_t n = daysFromCivil(y, m, 1) - kEpoch + (static_cast<int64_t>(day) - 1);
  if (n < kFirstDay || n > kLastDay) return 0;
  return static_cast<Date>(n);
}

int monthOf(Date d) {
  return valid(d) ? civil(d).month : 0;
}
int dayOf(Date d) {
  return valid(d) ? civil(d).day : 0;
}
int yearOf(Date d) {
  return valid(d) ? civil(d).year : 0;
}
int weekdayOf(Date d) {
  return d > 0 ? d % 7 : 0;
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

Time makeTime(int hours, int minutes, int seconds, int hundredths) {
  return hours * 360000 + minutes * 6000 + seconds * 100 + hundredths + 1;
}

int hoursOf(Time t) {
  return t > 0 ? (t - 1) / 360000 : 0;
}
int minutesOf(Time t) {
  return t > 0 ? (t - 1) / 6000 % 60 : 0;
}
int secondsOf(Time t) {
  return t > 0 ? (t - 1) / 100 % 60 : 0;
}
int hundredthsOf(Time t) {
  return t > 0 ? (t - 1) % 100 : 0;
}

}  // namespace rt
