#pragma once
// Building window structures in code: a control definition from its field number, kind, use
// name, text and place, every other field at its default.
// Thread-safety: pure functions over the values passed.

#include <string>
#include <utility>

#include "runtime/ui/window_def.h"

namespace rt::ui {

inline ControlDef makeControl(int feq, ControlType type, std::string use, std::string text, int x,
                              int y, int w, int h) {
  ControlDef c;
  c.feq = feq;
  c.type = type;
  c.use = std::move(use);
  c.text = std::move(text);
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  return c;
}

// Appends the control to `window` and returns it. The reference is good only until the next
// control is added: the control list may move as it grows.
inline ControlDef& addControl(WindowDef& window, int feq, ControlType type, std::string use,
                              std::string text, int x, int y, int w, int h) {
  return window.controls.emplace_back(
      makeControl(feq, type, std::move(use), std::move(text), x, y, w, h));
}

}  // namespace rt::ui
