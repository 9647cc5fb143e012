#pragma once
// The shared window building blocks (common/window_controls.h), named as QUINDLE's windows use
// them, and the suite's help file.

#include "common/window/window_controls.h"

namespace quindle {
using cmn::control;
using cmn::Ctl;
using cmn::fieldBinding;
using cmn::kIcon;
using cmn::kWallpaper;
inline constexpr const char* kHelpFile = "qev.chm";
}  // namespace quindle
