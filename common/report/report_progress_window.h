#pragma once
// The progress window of a report run: "Progress..." with a thermometer, a user text line, the
// percentage text and a "Cancel" button. It is a window of the ui runtime, so scripts drive it
// and the Qt front end shows it; its timer paces the run's reading cycles.

#include <cstdint>
#include <string>

#include "common/common_export.h"
#include "common/window/progress_window.h"

namespace cmn {

// Whole percent of `done` against `total`, held between 0 and 100; 0 when the total is not
// known (an empty primary file), so no division by zero can happen.
CMN_API int ReportProgressPercent(int64_t done, int64_t total);

// Thread-safety: a window of the thread that opens it; used on that thread only.
class CMN_API ReportProgressWindow {
 public:
  // Field numbers of the controls.
  static constexpr int kThermometer = ProgressWindow::kBar;
  static constexpr int kUserText = 2;
  static constexpr int kPercentText = 3;
  static constexpr int kSpinner = 4;
  static constexpr int kCancel = 5;
  // Timer interval in hundredths of a second.
  static constexpr int kTimerInterval = 1;

  // Opens the window with `title` ("Generating Report" or "Printing Report"), the user text and
  // the text after the percentage ("% Completed", shown alone until the first change); the
  // thermometer starts at 0.
  ReportProgressWindow(std::string title, std::string userText, std::string percentSuffix);

  rt::ui::Window& window() { return progress_.window(); }

  // Shows the percentage when it differs from the one shown: thermometer and "  7% Completed".
  void show(int percent);
  int percent() const { return progress_.value(); }
  const std::string& percentText() const { return percentText_; }

 private:
  std::string userText_;
  std::string percentSuffix_;
  std::string percentText_;
  std::string spinner_ = " ";
  ProgressWindow progress_;  // last: its bindings point at the texts above
};

}  // namespace cmn
