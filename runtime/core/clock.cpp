/*
 * Reads the local wall clock for today() and clockNow(), unless setFixedNow has stored a fixed
 * date and time. All four functions share that state under one mutex, so a fixed value set on one
 * thread is seen by every other thread until clearFixedNow.
 */
#include "runtime/core/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace rt {
namespace {

std::mutex gMutex;
bool gFixed = false;
Date gFixedDate = 0;
Time gFixedTime = 0;

// Hundredths come from the milliseconds past the whole second, so 1234 ms since the epoch gives
// 234 ms and then 23 hundredths. localtime_r converts without shared static storage, so it can be
// called from any thread.
std::tm localNow(long* hundredths) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  if (hundredths) *hundredths = static_cast<long>(ms / 10);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return tm;
}

}  // namespace

Date today() {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gFixed) return gFixedDate;
  }
  const std::tm tm = localNow(nullptr);
  return makeDate(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

Time clockNow() {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gFixed && gFixedTime != 0) return gFixedTime;
  }
  long hundredths = 0;
  const std::tm tm = localNow(&hundredths);
  return makeTime(tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(hundredths));
}

void setFixedNow(Date d, Time t) {
  std::lock_guard<std::mutex> lock(gMutex);
  gFixed = true;
  gFixedDate = d;
  gFixedTime = t;
}

void clearFixedNow() {
  std::lock_guard<std::mutex> lock(gMutex);
  gFixed = false;
  gFixedDate = 0;
  gFixedTime = 0;
}

}  // namespace rt
