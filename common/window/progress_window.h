#pragma once
// The progress window of a long run: a titled window without a close box that holds a progress
// bar (field 1) and whatever text lines and buttons the run shows beside it. The bar either shows
// a percentage (show) or, for a run that cannot know its total, moves one step per item and
// starts again from 0 past its top (step). It is a window of the ui runtime, so scripts drive it
// and the Qt front end shows it; a run with a timer drives its own event loop through window().

#include <string>
#include <vector>

#include "common/common_export.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_def.h"

namespace cmn {

// Thread-safety: a window of the thread that opens it; used on that thread only.
class CMN_API ProgressWindow {
 public:
  static constexpr int kBar = 1;  // field number of the bar

  struct Layout {
    std::string title = {};
    int w = 0, h = 0;  // dialog units
    int timer = 0;     // hundredths of a second between timer events; 0 = no timer
    // The bar: its use name ("?LOC:PROGRESS"; empty = not bound, its contents set directly),
    // its place and the range high of its definition (0 = the front end's own).
    std::string barUse = {};
    int barX = 0, barY = 0, barW = 0, barH = 0;
    int barHigh = 0;
    // step(): the highest value shown before the bar starts again from 0.
    int stepTop = 100;
    // Text lines and buttons after the bar (fields 2 on), bound through the window's bindings.
    std::vector<rt::ui::ControlDef> more = {};
  };

  // Opens the window with the bar at 0. `bindings` bind the use names of `layout.more`.
  explicit ProgressWindow(const Layout& layout, rt::ui::Bindings bindings = {});

  rt::ui::Window& window() { return window_; }

  // Shows `percent` (held between 0 and 100) when it differs from the value shown; false when it
  // was already shown.
  bool show(int percent);
  // One item done: the next value, or 0 after the top.
  void step();
  // Starts the steps again from 0, leaving the bar as it is until the next step.
  void restart() { value_ = 0; }
  int value() const { return value_; }

 private:
  void drawBar();

  int value_ = 0;
  int stepTop_;
  bool barBound_;
  rt::ui::Window window_;
};

}  // namespace cmn
