#pragma once
// How WindowView moves the window model's focus for the user: which controls take typing and a
// click's focus, and the model's focus put on a control before an action on it. Shared by the
// view's wiring (window_view.cpp) and its input bridge (window_view_input.cpp).

#include "runtime/ui/window.h"

namespace rt::gui {

inline bool takesTyping(rt::ui::ControlType t) {
  using rt::ui::ControlType;
  return t == ControlType::Entry || t == ControlType::Spin || t == ControlType::Text ||
         t == ControlType::Combo;
}

inline bool takesClickFocus(rt::ui::ControlType t) {
  using rt::ui::ControlType;
  return takesTyping(t) || t == ControlType::DropList || t == ControlType::List;
}

// The model's focus on the control first, as a user's click or a script's key step gives it.
inline void focusOn(rt::ui::Window& w, int feq) {
  if (w.focus() != feq) w.select(feq);
}

}  // namespace rt::gui
