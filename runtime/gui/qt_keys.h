#pragma once

#include "runtime/gui/gui_export.h"
// Qt key presses as the window runtime's key codes (virtual-key code in the low byte, 100h
// Shift, 200h Ctrl, 400h Alt).
// Thread-safety: pure function.

class QKeyEvent;

namespace rt::gui {

// The runtime's code of a key press; 0 for keys it has no code for (plain modifiers, dead keys).
RT_GUI_API int runtimeKeyCode(const QKeyEvent& event);
// The same from Qt's key and modifier values.
RT_GUI_API int runtimeKeyCode(int qtKey, int qtModifiers);

}  // namespace rt::gui
