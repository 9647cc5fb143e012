/*
 * Tests NextTabStopClass on a real ui window holding one control of each kind. Each case opens the
 * window, switches the navigator on, presses one key and handles every resulting event until the
 * window idles, then checks whether the navigator took the key and where the focus ended. Two
 * further tests check that flag 1 leaves a list its Right and Left, and that SetAlerts replaces an
 * alert already in a slot.
 */
#include "common/window/next_tab_stop.h"

#include <gtest/gtest.h>

#include "runtime/ui/events.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"

namespace cmn {
namespace {

namespace key = rt::ui::key;
using rt::ui::ControlType;

// Closes the window as soon as it waits for the user: every queued event has been handled.
class CloseWhenIdle : public rt::ui::InputSource {
 public:
  // Always reports input pending, and its only action closes the window, so the accept loop in
  // press ends once every queued event has been returned.
  bool pending(rt::ui::Window&) override { return true; }
  void nextAction(rt::ui::Window& w) override { w.close(); }
};

// Lists and combos get three items so they have rows to move over; each radio's value is its own
// field number, so the two radios in option 6 differ.
rt::ui::ControlDef control(int feq, ControlType t, int parent = 0) {
  rt::ui::ControlDef c;
  c.feq = feq;
  c.type = t;
  c.parent = parent;
  c.text = "c" + std::to_string(feq);
  if (t == ControlType::List || t == ControlType::Combo) c.items = {"one", "two", "three"};
  if (t == ControlType::Radio) c.value = std::to_string(feq);
  return c;
}

// Fields 1 to 12 with radios 7 and 8 inside option 6; the cases expect Tab order to follow field
// order and to step over the option itself, so 5 moves on to 7.
rt::ui::WindowDef testWindow() {
  rt::ui::WindowDef d;
  d.title = "Keys";
  d.controls = {control(1, ControlType::Entry),    control(2, ControlType::List),
                control(3, ControlType::Button),   control(4, ControlType::Button),
                control(5, ControlType::Check),    control(6, ControlType::Option),
                control(7, ControlType::Radio, 6), control(8, ControlType::Radio, 6),
                control(9, ControlType::Text),     control(10, ControlType::Text),
                control(11, ControlType::Combo),   control(12, ControlType::Entry)};
  return d;
}

struct Outcome {
  bool handled = false;  // the navigator took the key
  int focus = 0;         // where the focus ended
};

// Opens the window, switches the navigator on (button 3 excluded), puts the focus on `from`
// (with row `editRow` of the list in edit), presses `k` and lets the window handle every event it
// makes.
Outcome press(int from, int k, int editRow = 0) {
  rt::ui::setThreadInput(std::make_shared<CloseWhenIdle>());
  rt::ui::Window w(testWindow());
  // Only text 9 is single-line, so the cases for 9 and 10 take different Enter paths and only 9
  // keeps Down.
  w.setProperty(9, rt::ui::prop::SingleLine, 1);
  NextTabStopClass nav;
  nav.AddExcludedControl(3);
  // The second add of button 3 exercises the duplicate check: it stays excluded once.
  nav.AddExcludedControl(3);
  nav.SetAlerts(w, 0);
  // Set after SetAlerts because TakeEvent reads it per event; 0 means no row is in edit.
  w.setProperty(2, rt::ui::prop::EditRow, editRow);
  w.select(from);
  w.userKey(k);
  Outcome o;
  while (w.accept())
    if (nav.TakeEvent()) {
      // TakeEvent returns false for anything other than an alert key, so every event it takes must
      // be one.
      EXPECT_EQ(w.event(), rt::ui::event::AlertKey);
      o.handled = true;
    }
  o.focus = w.focus();
  rt::ui::setThreadInput(nullptr);
  return o;
}

TEST(NextTabStopClass, KeysMoveTheFocusByControlKind) {
  struct Case {
    const char* what;
    int from, key;
    bool handled;
    int focus;
    int editRow = 0;
  };
  const Case cases[] = {
      {"entry: Enter moves on", 1, key::Enter, true, 2},
      {"entry: Down moves on", 1, key::Down, true, 2},
      {"entry: Up moves back", 12, key::Up, true, 11},
      {"entry: Left stays", 1, key::Left, false, 1},
      {"entry: Right stays", 1, key::Right, false, 1},
      {"list: Down stays in the list", 2, key::Down, false, 2},
      {"list: Up stays in the list", 2, key::Up, false, 2},
      {"list: Right leaves", 2, key::Right, true, 3},
      {"list: Left leaves backwards", 2, key::Left, true, 1},
      {"list: Enter moves on", 2, key::Enter, true, 3},
      {"list with a row in edit keeps Enter", 2, key::Enter, false, 2, 1},
      {"list with a row in edit keeps Right", 2, key::Right, false, 2, 1},
      {"excluded button keeps Down", 3, key::Down, false, 3},
      {"excluded button keeps Enter", 3, key::Enter, false, 3},
      {"button: Down moves on", 4, key::Down, true, 5},
      {"button: Left moves back", 4, key::Left, true, 3},
      {"button keeps Enter", 4, key::Enter, false, 4},
      {"check box: Enter moves on", 5, key::Enter, true, 7},
      {"check box: Up moves back", 5, key::Up, true, 4},
      {"radio: Enter moves on", 8, key::Enter, true, 9},
      {"radio keeps its arrows", 7, key::Down, false, 8},
      {"single-line text: Enter moves on", 9, key::Enter, true, 10},
      {"single-line text: Down moves on", 9, key::Down, true, 10},
      {"text: Enter stays (Shift+Enter pressed)", 10, key::Enter, true, 10},
      {"text keeps Down", 10, key::Down, false, 10},
      {"combo: Enter moves on", 11, key::Enter, true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // "button: Left moves back" lands on excluded button 3, since exclusion only keeps that
    // control's own keys; "radio keeps its arrows" expects focus 8 from the radio group's own
    // handling while the navigator takes nothing; "text: Enter stays" is handled but, on a
    // multi-line text, presses only Shift+Enter and Shift, no Tab.
    Outcome o = press(c.from, c.key, c.editRow);
    EXPECT_EQ(o.handled, c.handled);
    EXPECT_EQ(o.focus, c.focus);
  }
}

TEST(NextTabStopClass, DoesNothingUntilSwitchedOnAndListsKeepArrowsWithFlag1) {
  rt::ui::Window w(testWindow());
  NextTabStopClass nav;
  // Before SetAlerts no alert is registered, so the navigator has nothing to react to.
  EXPECT_FALSE(w.isAlerted(1, key::Enter));
  nav.SetAlerts(w, 1);
  EXPECT_TRUE(nav.inited());
  EXPECT_EQ(w.control(2)->alertInSlot(253), key::Enter);
  EXPECT_EQ(w.control(2)->alertInSlot(254), 0);
  EXPECT_EQ(w.control(2)->alertInSlot(255), 0);
}

// A double-click already in slot 255 of the list is overwritten by Left, the key SetAlerts puts
// there with flag 0.
TEST(NextTabStopClass, ALaterAlertInASlotReplacesTheEarlierOne) {
  rt::ui::Window w(testWindow());
  w.control(2)->alert(255, key::MouseLeft2);  // e.g. the column sizer's double-click
  NextTabStopClass nav;
  nav.SetAlerts(w, 0);
  EXPECT_EQ(w.control(2)->alertInSlot(255), key::Left);
  EXPECT_FALSE(w.isAlerted(2, key::MouseLeft2));
}

}  // namespace
}  // namespace cmn
