#pragma once
// CALENDARCLASS: asks the user for a date in a small modal window (title as given, the date
// entry starting on the given date or today, OK and Cancel). Ask returns the response:
// completed with the chosen date in SelectedDate, or cancelled with SelectedDate unchanged.
// Thread-safety: one object per call, used on the calling thread (its window belongs to it).

#include <string>

#include "runtime/core/date_time.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

class RT_UI_API CalendarClass {
 public:
  // The date picture of the entry (the suite's dates read as mm/dd/yyyy).
  std::string picture = "@d2";

  // Opens the window; returns response::RequestCompleted or response::RequestCancelled.
  int Ask(const std::string& title, rt::Date start);
  rt::Date SelectedDate = 0;

  // Days of the month grid that shows `d`: 42 day numbers from the Sunday on or before the
  // first of the month (0 for a date outside the calendar's range).
  static rt::Date gridStart(rt::Date d);
};

}  // namespace rt::ui
