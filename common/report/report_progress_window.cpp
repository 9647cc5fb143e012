/*
 * Builds the layout of the report progress window and keeps its percentage text in step with the
 * thermometer. The constructor binds the three text fields to member strings, so assigning
 * percentText_ and then displaying its field updates the window. show rewrites the text only when
 * ProgressWindow reports that the value changed, which keeps redraws to real changes.
 */
#include "common/report/report_progress_window.h"

#include <cstdio>

#include "runtime/ui/binding.h"
#include "runtime/ui/control_def_builder.h"

namespace cmn {
namespace {

using rt::ui::ControlType;
using rt::ui::makeControl;

ProgressWindow::Layout progressLayout() {
  ProgressWindow::Layout l{.title = "Progress...",
                           .w = 162,
                           .h = 64,
                           .timer = ReportProgressWindow::kTimerInterval,
                           .barUse = "?PROGRESS:THERMOMETER",
                           .barX = 24,
                           .barY = 15,
                           .barW = 111,
                           .barH = 12};
  l.more = {
      makeControl(ReportProgressWindow::kUserText, ControlType::String, "?PROGRESS:USERSTRING", "",
                  0, 3, 161, 10),
      makeControl(ReportProgressWindow::kPercentText, ControlType::String, "?PROGRESS:PCTTEXT", "",
                  0, 30, 161, 10),
      makeControl(ReportProgressWindow::kSpinner, ControlType::String, "?PROGRESS:SPINNER", "", 150,
                  30, 8, 10),
      makeControl(ReportProgressWindow::kCancel, ControlType::Button, "?PROGRESS:CANCEL", "Cancel",
                  57, 42, 50, 15),
  };
  // Relies on the order of `more`: entries 0 to 2 are the text lines, and the Cancel button at
  // index 3 stays opaque.
  for (int i = 0; i < 3; ++i) l.more[i].flags.transparent = true;  // the three text lines
  return l;
}

// "%3d" pads to three characters: 7 with "% Completed" gives "  7% Completed", 100 gives "100%
// Completed".
std::string percentLine(int percent, const std::string& suffix) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%3d", percent);
  return digits + suffix;
}

}  // namespace

int ReportProgressPercent(int64_t done, int64_t total) {
  // A zero or negative total, or nothing done yet, gives 0 and avoids a division by zero.
  if (total <= 0 || done <= 0) return 0;
  if (done >= total) return 100;
  // Truncates: done 1 of total 3 gives 33; done equal to or past the total was already caught as
  // 100.
  return static_cast<int>(done * 100 / total);
}

// percentText_ starts as the suffix alone; this depends on percentSuffix_ being declared, and so
// initialised, before it.
ReportProgressWindow::ReportProgressWindow(std::string title, std::string userText,
                                           std::string percentSuffix)
    : userText_(std::move(userText)),
      percentSuffix_(std::move(percentSuffix)),
      percentText_(percentSuffix_),
      progress_(progressLayout(), {{"PROGRESS:USERSTRING", rt::ui::bindString(userText_)},
                                   {"PROGRESS:PCTTEXT", rt::ui::bindString(percentText_)},
                                   {"PROGRESS:SPINNER", rt::ui::bindString(spinner_)}}) {
  window().setTitle(std::move(title));
}

void ReportProgressWindow::show(int percent) {
  if (!progress_.show(percent)) return;
  // Formats the value progress_ now holds, then redisplays only the percentage field.
  percentText_ = percentLine(progress_.value(), percentSuffix_);
  window().display(kPercentText);
}

}  // namespace cmn
