#pragma once
// The date picker: a small modal "Calendar" window that shows one month as a grid of days and
// returns the date the user picks, or 0 when the user cancels. Every library that offers it
// exports it under its own name (WQ::CalendarZorpel, WQ::CalendarQuindle, WQ::CalendarVorlind);
// all three run the one implementation here.
//
// DatePicker is the state of one call (working date, shown month, the 42 grid cells, the
// highlight box and the last click) with every move the window offers; RunDatePicker opens the
// window over it and runs its own accept loop on the caller's thread.
//
// Clicks: a front end reports a click on the grid region by setting the region's "MouseX" and
// "MouseY" properties (dialog units of the window) and posting Accepted for the region; a click
// reported on one of the day texts counts as a click in the middle of that day's cell.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/common_export.h"
#include "runtime/core/date_time.h"

namespace cmn {

// Field numbers of the calendar window.
namespace calendar {
inline constexpr int kForLooksOnly = 1;
inline constexpr int kWorkingDate = 2;
inline constexpr int kFirstHeading = 3;  // seven weekday headings, 3 to 9
inline constexpr int kFirstDay = 10;     // 37 day texts, 10 to 46
inline constexpr int kDayControls = 37;
inline constexpr int kRegion = 47;
inline constexpr int kActiveDay = 48;
inline constexpr int kYearMinus = 49;
inline constexpr int kMonthMinus = 50;
inline constexpr int kGoToday = 51;
inline constexpr int kMonthPlus = 52;
inline constexpr int kYearPlus = 53;
inline constexpr int kOk = 54;
inline constexpr int kExitNoDate = 55;
// Region properties a front end sets before reporting a click.
inline constexpr std::string_view kMouseX = "MouseX";
inline constexpr std::string_view kMouseY = "MouseY";
}  // namespace calendar

// State of one picker call.
// Thread-safety: a value owned by one call on one thread.
class CMN_API DatePicker {
 public:
  static constexpr int kCells = 42;

  struct Cell {
    int x = 0;
    int y = 0;
    rt::Date date = 0;  // 0: no day in this cell
  };

  // `start` 0, or any day number outside 1 Jan 1801 to 31 Dec 9999, means today.
  explicit DatePicker(rt::Date start);

  rt::Date startDate() const { return start_; }
  rt::Date workingDate() const { return working_; }
  int shownMonth() const { return shownMonth_; }
  // Cell k of 1 to 42.
  const Cell& cell(int k) const { return cells_.at(static_cast<size_t>(k - 1)); }
  // 37 cells of three characters: the day right-aligned in two, then a blank.
  const std::string& dayText() const { return dayText_; }
  // The two characters day control k (1 to 37) shows.
  std::string dayControlText(int k) const;
  int boxX() const { return boxX_; }
  int boxY() const { return boxY_; }

  // A click on the grid at (x, y). Returns the date the call ends with when the click was the
  // second one on the same spot; otherwise selects the clicked day (if the cell holds one).
  std::optional<rt::Date> click(int x, int y);
  // The grid cell (1 to 42) under a position, 0 when outside the grid.
  static int cellAt(int x, int y);

  void previousYear();
  void nextYear();
  void previousMonth();
  void nextMonth();
  void goToStart();         // Home
  void goToToday();         // the Today button
  void stepDays(int days);  // Left/Right 1 day, Up/Down 7 days

 private:
  void moveTo(rt::Date d);  // a new working date; the month is built again when it changed
  void buildMonth();
  void placeBox();

  rt::Date start_;
  rt::Date working_;
  int shownMonth_ = 0;
  int shownYear_ = 0;
  std::array<Cell, kCells> cells_{};
  std::string dayText_;
  int boxX_ = 0;
  int boxY_ = 0;
  int lastClickX_ = 0;
  int lastClickY_ = 0;
};

// Opens the "Calendar" window on `start` (0: today) and returns the chosen date, or 0 when the
// user cancelled. `cancelText` is the caption of the cancel button.
rt::Date RunDatePicker(rt::Date start, std::string_view cancelText = "&Cancel");

}  // namespace cmn

namespace WQ {

// The picker under each library's name; TRAVUNE's cancel button reads "C&ancel".
CMN_API rt::Date CalendarZorpel(rt::Date start = 0);
CMN_API rt::Date CalendarQuindle(rt::Date start = 0);
CMN_API rt::Date CalendarVorlind(rt::Date start = 0);

}  // namespace WQ
