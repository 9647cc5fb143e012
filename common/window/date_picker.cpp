/*
 * Runs a modal month calendar and returns the picked date. DatePicker holds one call's state: the
 * working date, the month built from it into 42 fixed cell positions and a 111-character day text,
 * and the box position that follows the working date. Key and button moves go through moveTo,
 * which ignores dates off the calendar and rebuilds the month only when the month or year changes.
 * RunDatePicker builds and styles the window, then loops on accept, turning each event into a move
 * or a final date and refreshing the window after each one.
 */
#include "common/window/date_picker.h"

#include "runtime/core/clock.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/window.h"

namespace cmn {

namespace {

// Column x and row y of the grid cells, in dialog units.
constexpr int kColumnX[7] = {5, 17, 29, 41, 53, 65, 77};
// Cell k sits at kColumnX[(k - 1) % 7], kRowY[(k - 1) / 7]; both kinds of step are kCellSize
// apart.
constexpr int kRowY[6] = {27, 39, 51, 63, 75, 87};
constexpr int kCellSize = 12;
constexpr int kGridLeft = 5;
constexpr int kGridRight = 89;  // the last column is one unit wider
constexpr int kGridTop = 27;
// Row 6 spans 87 to 98, so 98 is the last unit inside the grid.
constexpr int kGridBottom = 98;
constexpr long kMaroon = 0x000080;

const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};

// A day number the calendar can show: 1 January 1801 to 31 December 9999.
bool onCalendar(rt::Date d) {
  return rt::monthOf(d) != 0;
}

std::string headingText(rt::Date d) {
  // Empty for a date the calendar cannot show; otherwise, for example, "March 15, 2025".
  if (!onCalendar(d)) return "";
  return std::string(kMonthNames[rt::monthOf(d) - 1]) + " " + std::to_string(rt::dayOf(d)) + ", " +
         std::to_string(rt::yearOf(d));
}

}  // namespace

// A start date the calendar cannot show (0 among them) opens on today.
DatePicker::DatePicker(rt::Date start)
    : start_(onCalendar(start) ? start : rt::today()), working_(start_) {
  // Positions are fixed for the object's life, and only the dates change per month. Cell 21 gets
  // column 7 and row 3, which is x 77, y 51.
  for (int k = 1; k <= kCells; ++k) {
    Cell& c = cells_[static_cast<size_t>(k - 1)];
    c.x = kColumnX[(k - 1) % 7];
    c.y = kRowY[(k - 1) / 7];
  }
  buildMonth();
}

std::string DatePicker::dayControlText(int k) const {
  // Day control k reads characters 3k-3 and 3k-2 of dayText_. For k 7 that is offset 18, which
  // holds " 1" when the month begins on a Saturday.
  return dayText_.substr(static_cast<size_t>(3 * k - 3), 2);
}

void DatePicker::buildMonth() {
  shownMonth_ = rt::monthOf(working_);
  shownYear_ = rt::yearOf(working_);
  // Each rebuild starts from 37 blank three-character slots and empty cells, so days of the month
  // shown before never linger.
  dayText_.assign(3 * calendar::kDayControls, ' ');
  for (Cell& c : cells_) c.date = 0;
  const rt::Date first = rt::makeDate(shownMonth_, 1, shownYear_);
  // The day before the first of the next month is this month's last day. For December,
  // makeDate(13, 1, y) carries into January of y + 1, giving 31.
  const int days = rt::dayOf(rt::makeDate(shownMonth_ + 1, 1, shownYear_) - 1);
  // first % 7 is the weekday, 0 for Sunday, so offset is the column of the 1st. March 2025 begins
  // on a Saturday, which gives offset 7.
  const int offset = first % 7 + 1;
  for (int d = 1; d <= days; ++d) {
    // k is at most 7 + 31 - 1 = 37, which is why the 42 cells need only 37 day texts.
    const int k = offset + d - 1;
    cells_[static_cast<size_t>(k - 1)].date = first + d - 1;
    // The day is right-aligned in two characters and followed by a blank: 5 gives " 5 ", 31 gives
    // "31 ".
    std::string text = (d < 10 ? " " : "") + std::to_string(d) + " ";
    dayText_.replace(static_cast<size_t>(3 * k - 3), 3, text);
  }
  // The working date lies in the month just built, so placeBox finds its cell here.
  placeBox();
}

void DatePicker::placeBox() {
  for (const Cell& c : cells_)
    if (c.date == working_) {
      boxX_ = c.x;
      boxY_ = c.y;
      return;
    }
}

int DatePicker::cellAt(int x, int y) {
  if (x < kGridLeft || x > kGridRight || y < kGridTop || y > kGridBottom) return 0;
  // The last column runs from 77 to 89, one unit wider, so it is decided by x alone. For (20, 40):
  // column (20 - 5) / 12 + 1 = 2, row (40 - 27) / 12 + 1 = 2, so cell 9.
  const int column = x >= kColumnX[6] ? 7 : (x - kGridLeft) / kCellSize + 1;
  const int row = (y - kGridTop) / kCellSize + 1;
  return 7 * (row - 1) + column;
}

std::optional<rt::Date> DatePicker::click(int x, int y) {
  // Only the exact coordinates of the remembered click accept. Another spot in the same cell just
  // selects that day again.
  if (x == lastClickX_ && y == lastClickY_) return working_;
  lastClickX_ = x;
  lastClickY_ = y;
  const int k = cellAt(x, y);
  const rt::Date d = k ? cell(k).date : 0;
  // Outside the grid or on an empty cell, nothing is selected and the remembered spot is cleared,
  // so clicking there again does not accept.
  if (d == 0) {
    lastClickX_ = 0;
    lastClickY_ = 0;
    return std::nullopt;
  }
  working_ = d;
  // A click only moves within the shown month, so the grid is not rebuilt.
  placeBox();
  return std::nullopt;
}

void DatePicker::moveTo(rt::Date d) {
  if (!onCalendar(d)) return;  // beyond the calendar's range: stay where we are
  working_ = d;
  // A step inside the shown month only moves the box.
  if (rt::monthOf(d) != shownMonth_ || rt::yearOf(d) != shownYear_)
    buildMonth();
  else
    placeBox();
}

void DatePicker::previousYear() {
  // makeDate carries an overflowing day: 29 February 2024 moved one year on becomes 1 March 2025.
  // buildMonth then rebuilds from the working date even when moveTo refused the new one.
  moveTo(rt::makeDate(shownMonth_, rt::dayOf(working_), rt::yearOf(working_) - 1));
  buildMonth();
}

void DatePicker::nextYear() {
  moveTo(rt::makeDate(shownMonth_, rt::dayOf(working_), rt::yearOf(working_) + 1));
  buildMonth();
}

void DatePicker::previousMonth() {
  const int day = rt::dayOf(working_);
  const int year = rt::yearOf(working_);
  // January is handled here by hand. From 31 March, month 2 day 31 carries to 3 March, or to 2
  // March in a leap year.
  moveTo(shownMonth_ == 1 ? rt::makeDate(12, day, year - 1)
                          : rt::makeDate(shownMonth_ - 1, day, year));
  buildMonth();
}

void DatePicker::nextMonth() {
  // December needs no special case, because month 13 carries into January of the next year.
  moveTo(rt::makeDate(shownMonth_ + 1, rt::dayOf(working_), rt::yearOf(working_)));
  buildMonth();
}

void DatePicker::goToStart() {
  moveTo(start_);
  buildMonth();
}

void DatePicker::goToToday() {
  moveTo(rt::today());
  buildMonth();
}

void DatePicker::stepDays(int days) {
  // Day numbers are consecutive, so adding moves by calendar days across months and years; moveTo
  // refuses a result off the calendar.
  moveTo(working_ + days);
}

namespace {

using rt::ui::addControl;
using rt::ui::ControlType;

rt::ui::WindowDef calendarWindow(std::string_view cancelText) {
  namespace cal = calendar;
  rt::ui::WindowDef d;
  d.title = "Calendar";
  d.w = 94;
  d.h = 135;
  d.closeBox = true;
  auto& frame =
      addControl(d, cal::kForLooksOnly, ControlType::Entry, "?FORLOOKSONLY", "", 3, 3, 88, 14);
  frame.flags.readOnly = true;
  frame.flags.skip = true;
  addControl(d, cal::kWorkingDate, ControlType::String, "?WORKINGDATE", "", 6, 6, 82, 10);
  static const char* const kHeadings[7] = {"Sun", "Mon", "Tue", "Wed", "Thr", "Fri", "Sat"};
  for (int c = 0; c < 7; ++c)
    addControl(d, cal::kFirstHeading + c, ControlType::String, "", kHeadings[c], kColumnX[c], 19,
               12, 8);
  for (int k = 1; k <= cal::kDayControls; ++k) {
    // The name gives the 1-based positions of the control's two characters in the day text;
    // control 4 is ?MONTHTEXT_10_11.
    const std::string use =
        "?MONTHTEXT_" + std::to_string(3 * k - 2) + "_" + std::to_string(3 * k - 1);
    auto& day = addControl(d, cal::kFirstDay + k - 1, ControlType::String, use, "",
                           kColumnX[(k - 1) % 7] + 2, kRowY[(k - 1) / 7] + 2, 10, 10);
    day.picture = "@s2";
  }
  // The region covers the whole grid, 5 to 89 across and 27 to 98 down, so a click on any cell
  // reaches cellAt.
  addControl(d, cal::kRegion, ControlType::Region, "?REGION1", "", 5, 27, 84, 72);
  // The box starts on cell 1; show moves it to the picker's boxX and boxY.
  addControl(d, cal::kActiveDay, ControlType::Box, "?ACTIVEDAY", "", 5, 27, 12, 12);
  // Returns a pointer to the new control so the caller can set its icon in the same statement.
  auto button = [&](int feq, std::string use, std::string text, int x, int w, std::string tip) {
    auto& b =
        addControl(d, feq, ControlType::Button, std::move(use), std::move(text), x, 102, w, 12);
    b.tip = std::move(tip);
    return &b;
  };
  button(cal::kYearMinus, "?YEARMINUS", "", 3, 12, "Previous Year")->icon = "YEARMINUS.ICO";
  button(cal::kMonthMinus, "?MONTHMINUS", "", 16, 12, "Previous Month")->icon = "MONTHMINUS.ICO";
  button(cal::kGoToday, "?GOTODAY", "&Today", 29, 36, "Go to today's date");
  button(cal::kMonthPlus, "?MONTHPLUS", "", 66, 12, "Next Month")->icon = "MONTHPLUS.ICO";
  button(cal::kYearPlus, "?YEARPLUS", "", 79, 12, "Next Year")->icon = "YEARPLUS.ICO";
  auto& ok = addControl(d, cal::kOk, ControlType::Button, "?OKBUTTON", "&OK", 8, 118, 36, 14);
  ok.flags.defaultButton = true;
  addControl(d, cal::kExitNoDate, ControlType::Button, "?EXITNODATE", std::string(cancelText), 50,
             118, 36, 14);
  return d;
}

// Shows the picker's state in the window.
void show(rt::ui::Window& w, const DatePicker& p) {
  namespace cal = calendar;
  w.setProperty(cal::kWorkingDate, rt::ui::prop::Text, rt::Value(headingText(p.workingDate())));
  for (int k = 1; k <= cal::kDayControls; ++k)
    w.setProperty(cal::kFirstDay + k - 1, rt::ui::prop::Text, rt::Value(p.dayControlText(k)));
  w.setProperty(cal::kActiveDay, rt::ui::prop::Xpos, p.boxX());
  w.setProperty(cal::kActiveDay, rt::ui::prop::Ypos, p.boxY());
}

void styleWindow(rt::ui::Window& w) {
  namespace cal = calendar;
  w.setProperty(cal::kWorkingDate, rt::ui::prop::FontStyle, 700);
  // The weekday names are set two sizes smaller than the window font: at one size smaller the
  // widest of them ("Wed") is still wider than its 12-unit column.
  for (int c = 0; c < 7; ++c) w.setProperty(cal::kFirstHeading + c, rt::ui::prop::FontSize, 6);
  // Columns 0 and 6 are Sunday and Saturday; the day texts below use the same rule.
  for (int c : {0, 6}) w.setProperty(cal::kFirstHeading + c, rt::ui::prop::FontColor, kMaroon);
  for (int k = 1; k <= cal::kDayControls; ++k) {
    const int feq = cal::kFirstDay + k - 1;
    w.setProperty(feq, rt::ui::prop::FontName, rt::Value("Fixedsys"));
    w.setProperty(feq, rt::ui::prop::FontSize, 9);
    const int column = (k - 1) % 7;
    if (column == 0 || column == 6) w.setProperty(feq, rt::ui::prop::FontColor, kMaroon);
  }
}

constexpr int kKeys[] = {rt::ui::key::Enter,
                         rt::ui::key::Esc,
                         rt::ui::key::PgUp,
                         rt::ui::key::PgDn,
                         rt::ui::key::Ctrl + rt::ui::key::PgUp,
                         rt::ui::key::Ctrl + rt::ui::key::PgDn,
                         rt::ui::key::Home,
                         rt::ui::key::Left,
                         rt::ui::key::Right,
                         rt::ui::key::Up,
                         rt::ui::key::Down};

// Applies a key; returns the date the call ends with, if the key ends it.
std::optional<rt::Date> takeKey(DatePicker& p, int key) {
  namespace k = rt::ui::key;
  switch (key) {
    case k::Enter:
      return p.workingDate();
    case k::Esc:
      // An optional holding 0 ends the call with 0, while nullopt keeps the loop going.
      return rt::Date{0};
    case k::PgUp:
      p.previousMonth();
      break;
    case k::PgDn:
      p.nextMonth();
      break;
    case k::Ctrl + k::PgUp:
      p.previousYear();
      break;
    case k::Ctrl + k::PgDn:
      p.nextYear();
      break;
    case k::Home:
      p.goToStart();
      break;
    case k::Left:
      p.stepDays(-1);
      break;
    case k::Right:
      p.stepDays(1);
      break;
    case k::Up:
      p.stepDays(-7);
      break;
    case k::Down:
      p.stepDays(7);
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Applies a pressed control; returns the date the call ends with, if the control ends it.
std::optional<rt::Date> takeAccepted(DatePicker& p, rt::ui::Window& w, int feq) {
  namespace cal = calendar;
  switch (feq) {
    case cal::kOk:
      return p.workingDate();
    case cal::kExitNoDate:
      return rt::Date{0};
    case cal::kYearMinus:
      p.previousYear();
      break;
    case cal::kYearPlus:
      p.nextYear();
      break;
    case cal::kMonthMinus:
      p.previousMonth();
      break;
    case cal::kMonthPlus:
      p.nextMonth();
      break;
    case cal::kGoToday:
      p.goToToday();
      break;
    case cal::kRegion:
      // The click position comes from the properties the front end set before posting Accepted.
      return p.click(static_cast<int>(w.property(feq, cal::kMouseX).toInt()),
                     static_cast<int>(w.property(feq, cal::kMouseY).toInt()));
    default:
      if (feq >= cal::kFirstDay && feq < cal::kFirstDay + cal::kDayControls) {
        // Day control k lies over cell k, so a report on it becomes a click at that cell's centre.
        // Two reports give identical coordinates and accept.
        const DatePicker::Cell& c = p.cell(feq - cal::kFirstDay + 1);
        return p.click(c.x + kCellSize / 2, c.y + kCellSize / 2);
      }
      break;
  }
  return std::nullopt;
}

}  // namespace

rt::Date RunDatePicker(rt::Date start, std::string_view cancelText) {
  DatePicker picker(start);
  rt::ui::Window w(calendarWindow(cancelText));
  styleWindow(w);
  // Alerting these keys makes them arrive as AlertKey events, which takeKey handles.
  for (int key : kKeys) w.alert(key);
  w.select(calendar::kOk);
  show(w, picker);
  std::optional<rt::Date> result;
  // Loops until a key or control yields a result or accept returns false.
  while (!result && w.accept()) {
    const int e = w.event();
    if (e == rt::ui::event::AlertKey)
      result = takeKey(picker, w.keyCode());
    else if (e == rt::ui::event::Accepted)
      result = takeAccepted(picker, w, w.field());
    else if (e == rt::ui::event::CloseWindow)
      result = picker.workingDate();  // closed another way: the working date stands
    // The window is refreshed after every event, including events that changed nothing.
    show(w, picker);
  }
  // When accept ends without a result, the working date is returned.
  return result.value_or(picker.workingDate());
}

}  // namespace cmn

namespace WQ {

// The three exports differ only in the cancel caption they pass.
rt::Date CalendarZorpel(rt::Date start) {
  return cmn::RunDatePicker(start, "&Cancel");
}
rt::Date CalendarQuindle(rt::Date start) {
  return cmn::RunDatePicker(start, "&Cancel");
}
rt::Date CalendarVorlind(rt::Date start) {
  return cmn::RunDatePicker(start, "C&ancel");
}

}  // namespace WQ
