/*
 * Builds and drives the report progress window: a fixed layout of thermometer, user text, percent
 * line, spinner and Cancel button, bound to this object's own members. Because of those bindings,
 * show only updates members and redisplays the two controls that depend on the percent.
 * ReportProgressPercent turns a count done out of a total into the 0 to 100 value that show takes.
 */
#include "common/report_progress_window.h"

#include <algorithm>
#include <cstdio>

#include "runtime/ui/binding.h"

namespace cmn {
namespace {

using rt::ui::ControlDef;
using rt::ui::ControlType;

ControlDef control(int feq, ControlType type, std::string use, int x, int y, int w, int h, std::string text = {}) {
  ControlDef c;
  c.feq = feq;
  c.type = type;
  c.use = std::move(use);
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.text = std::move(text);
  return c;
}

rt::ui::WindowDef progressWindowDef() {
  rt::ui::WindowDef d;
  d.title = "Progress...";
  d.w = 162;
  d.h = 64;
  d.closeBox = false;
  d.timer = ReportProgressWindow::kTimerInterval;
  d.controls = {
      control(ReportProgressWindow::kThermometer, ControlType::Progress, "?PROGRESS:THERMOMETER", 24, 15, 111, 12),
      control(ReportProgressWindow::kUserText, ControlType::String, "?PROGRESS:USERSTRING", 0, 3, 161, 10),
      control(ReportProgressWindow::kPercentText, ControlType::String, "?PROGRESS:PCTTEXT", 0, 30, 161, 10),
      control(ReportProgressWindow::kSpinner, ControlType::String, "?PROGRESS:SPINNER", 150, 30, 8, 10),
      control(ReportProgressWindow::kCancel, ControlType::Button, "?PROGRESS:CANCEL", 57, 42, 50, 15, "Cancel"),
  };
  // Indexes 1 to 3 are the three string controls, in the order listed above, so reordering the
  // list moves these flags onto other controls.
  d.controls[1].flags.transparent = true;
  d.controls[2].flags.transparent = true;
  d.controls[3].flags.transparent = true;
  return d;
}

std::string percentLine(int percent, const std::string& suffix) {
  char digits[8];
  // Width 3 right-aligns the number, e.g. 7 becomes "  7" and 100 stays "100", so the text keeps
  // its place; 8 bytes hold any value show passes after clamping.
  std::snprintf(digits, sizeof digits, "%3d", percent);
  return digits + suffix;
}

}  // namespace

int ReportProgressPercent(int64_t done, int64_t total) {
  if (total <= 0 || done <= 0) return 0;
  // done at or over total gives 100; below it the share rounds down, e.g. 3 of 8 gives 300 / 8 =
  // 37.
  if (done >= total) return 100;
  return static_cast<int>(done * 100 / total);
}

ReportProgressWindow::ReportProgressWindow(std::string title, std::string userText, std::string percentSuffix)
    : userText_(std::move(userText)),
      percentSuffix_(std::move(percentSuffix)),
      percentText_(percentSuffix_),
      window_(progressWindowDef(), {{"PROGRESS:THERMOMETER", rt::ui::bindInt(percent_)},
                                    {"PROGRESS:USERSTRING", rt::ui::bindString(userText_)},
                                    {"PROGRESS:PCTTEXT", rt::ui::bindString(percentText_)},
                                    {"PROGRESS:SPINNER", rt::ui::bindString(spinner_)}}) {
  window_.setTitle(std::move(title));
  window_.display();
  window_.setProperty(0, rt::ui::prop::Ready, 1);  // set up: the front end may show it
}

void ReportProgressWindow::show(int percent) {
  percent = std::clamp(percent, 0, 100);
  // An unchanged percent redraws nothing.
  if (percent == percent_) return;
  percent_ = percent;
  percentText_ = percentLine(percent_, percentSuffix_);
  window_.display(kThermometer);
  window_.display(kPercentText);
}

}  // namespace cmn
