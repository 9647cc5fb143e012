/*
 * Builds the progress window from a Layout, opens it and moves its bar. When the bar has a use
 * name, its value is bound to value_; show and step change value_, and drawBar then either
 * redisplays the bound bar or writes the number straight into the bar's contents.
 */
#include "common/window/progress_window.h"

#include <algorithm>

#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/properties.h"

namespace cmn {
namespace {

rt::ui::WindowDef progressWindowDef(const ProgressWindow::Layout& layout) {
  rt::ui::WindowDef d;
  d.title = layout.title;
  d.w = layout.w;
  d.h = layout.h;
  d.closeBox = false;
  d.timer = layout.timer;
  rt::ui::addControl(d, ProgressWindow::kBar, rt::ui::ControlType::Progress, layout.barUse, "",
                     layout.barX, layout.barY, layout.barW, layout.barH)
      .rangeHigh = layout.barHigh;
  d.controls.insert(d.controls.end(), layout.more.begin(), layout.more.end());
  return d;
}

// The bar's value joins the caller's bindings under the bar's use name (without the '?').
rt::ui::Bindings withBar(const std::string& barUse, int& value, rt::ui::Bindings bindings) {
  // "?LOC:PROGRESS" binds as "LOC:PROGRESS", placed ahead of the caller's bindings.
  if (!barUse.empty())
    bindings.emplace(bindings.begin(), barUse.substr(barUse[0] == '?' ? 1 : 0),
                     rt::ui::bindInt(value));
  return bindings;
}

}  // namespace

ProgressWindow::ProgressWindow(const Layout& layout, rt::ui::Bindings bindings)
    : stepTop_(layout.stepTop),
      barBound_(!layout.barUse.empty()),
      window_(progressWindowDef(layout), withBar(layout.barUse, value_, std::move(bindings))) {
  window_.display();
  window_.setProperty(0, rt::ui::prop::Ready, 1);  // set up: the front end may show it
}

bool ProgressWindow::show(int percent) {
  percent = std::clamp(percent, 0, 100);
  // For example show(150) clamps to 100 and redraws; a following show(100) returns false without
  // redrawing.
  if (percent == value_) return false;
  value_ = percent;
  drawBar();
  return true;
}

void ProgressWindow::step() {
  // With stepTop 100 the values run 99, 100, then back to 0.
  value_ = value_ >= stepTop_ ? 0 : value_ + 1;
  drawBar();
}

void ProgressWindow::drawBar() {
  if (barBound_) {
    window_.display(kBar);
  } else if (auto* bar = window_.control(kBar)) {
    bar->setContents(std::to_string(value_));
  }
}

}  // namespace cmn
