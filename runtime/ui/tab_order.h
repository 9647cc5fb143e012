#pragma once
// The order in which Tab visits a window's controls: as the window is read on screen. Controls
// are read in rows, top to bottom, each row from left to right, so a lookup button follows the
// entry it stands beside; a control that holds others (a sheet and its tabs, a group, an option)
// is read as one block where it stands, its own controls in the same way inside it. Controls with
// no place of their own (a sheet's tabs) stand where their holder stands; controls that share one
// place keep their order in the window's structure.
// Thread-safety: pure function.

#include <vector>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

// One control as the reading order sees it: its number, the control holding it (0 none) and its
// place in dialog units.
struct PlacedControl {
  int feq = 0;
  int parent = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

// The controls' numbers in reading order. `controls` are in the window's structure order.
RT_UI_API std::vector<int> readingOrder(const std::vector<PlacedControl>& controls);

}  // namespace rt::ui
