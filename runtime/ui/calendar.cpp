/*
 * Implements the calendar's modal date prompt and its month-grid arithmetic. Ask builds a
 * three-control window in code, binds the entry to a local date value, and runs a window manager
 * over it. Only a completed run with a positive date copies that date into SelectedDate.
 */
#include "runtime/ui/calendar.h"

#include "runtime/core/clock.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui {

rt::Date CalendarClass::gridStart(rt::Date d) {
  // Dates at or below 0 yield 0 rather than a grid start.
  if (d <= 0) return 0;
  rt::Date first = rt::makeDate(rt::monthOf(d), 1, rt::yearOf(d));
  // Stepping back by the first's weekday lands on the Sunday that opens the grid; 1 April 2026, a
  // Wednesday, steps back to 29 March.
  return first - rt::weekdayOf(first);
}

int CalendarClass::Ask(const std::string& title, rt::Date start) {
  rt::Value date = start > 0 ? start : rt::today();
  WindowDef d;
  d.title = title;
  ControlDef entry;
  entry.feq = 1;
  entry.type = ControlType::Entry;
  entry.use = "Calendar:Date";
  entry.picture = picture;
  entry.flags.required = true;
  ControlDef ok;
  ok.feq = 2;
  ok.type = ControlType::Button;
  ok.text = "&OK";
  ok.flags.defaultButton = true;
  ControlDef cancel;
  cancel.feq = 3;
  cancel.type = ControlType::Button;
  cancel.text = "&Cancel";
  d.controls = {entry, ok, cancel};
  Window w(d, {{"Calendar:Date", bindValue(date)}});
  struct Manager : WindowManager {
    Window* win;
    Level Init() override {
      // A non-benign level from the base Init is passed up, and the window is not opened.
      if (Level l = WindowManager::Init(); l != Level::Benign) return l;
      FIRSTFIELD = 1;
      Open(*win);
      OKCONTROL = 2;
      AddItem(3, response::RequestCancelled);
      return Level::Benign;
    }
  } m;
  m.win = &w;
  int r = m.Run();
  // A completed run with no positive date still reports cancellation and leaves SelectedDate
  // untouched.
  if (r == response::RequestCompleted && date.toInt() > 0) {
    SelectedDate = static_cast<rt::Date>(date.toInt());
    return r;
  }
  return response::RequestCancelled;
}

}  // namespace rt::ui
