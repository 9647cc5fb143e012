#pragma once
// NextTabStopClass: Enter and the arrow keys move the focus like Tab and Shift+Tab. Each kind of
// control keeps the keys it needs (a list keeps Up and Down, an entry Left and Right, a radio
// button every arrow); controls the window excludes (its push buttons, as a rule) keep all keys.
// An optional map of explicit next tab stops (CT -> NEXTCT) redirects Tab and Shift+Tab.
//
// A window procedure owns one object: AddExcludedControl for its buttons and SetAlerts(window, 0)
// from Init, TakeEvent() for every event (a true result ends the window's handling of it).
// SetAlerts registers the keys in the controls' alert slots 249..255; a later alert in a slot
// replaces an earlier one (on a list this replaces the column sizer's double-click in slot 255).
// Thread-safety: none; owned by one window procedure and used on its thread.

#include <vector>

#include "common/common_export.h"

namespace rt::ui {
class Window;
}

namespace cmn {

class CMN_API NextTabStopClass {
 public:
  struct Pair {
    int ct = 0;
    int nextCt = 0;
  };

  // Adds the control unless it is excluded already.
  void AddExcludedControl(int control);
  // An explicit next tab stop (no window of this system adds one; kept for completeness).
  void AddNextTabStop(int control, int next);

  // Registers the alert keys on every control of the open window; flag 0 also gives lists
  // Right and Left. Sets INITED.
  void SetAlerts(rt::ui::Window& window, int flag = 0);
  // True when it handled the current event of the window passed to SetAlerts.
  bool TakeEvent();
  // Delivers one key to the window as if typed on the focused control.
  void PressKey(int code);

  bool inited() const { return inited_; }
  bool isExcluded(int control) const;
  const std::vector<int>& excluded() const { return excluded_; }

 private:
  const Pair* byCt(int control) const;
  const Pair* byNextCt(int control) const;

  std::vector<int> excluded_;       // EXCLUDEDCONTROL
  std::vector<Pair> nextTabStops_;  // NEXTTABSTOPCONTROLQ
  bool inited_ = false;             // INITED
  rt::ui::Window* window_ = nullptr;
};

}  // namespace cmn
