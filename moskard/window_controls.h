#pragma once
// The shared window building blocks (common/window_controls.h), named as MOSKARD's windows use
// them.

#include "common/window/window_controls.h"

namespace moskard {
using cmn::control;
using cmn::Ctl;
using cmn::fieldBinding;
using cmn::kIcon;
using cmn::kWallpaper;
}  // namespace moskard
