// The window model without a script: tab order, alert slots, keys, properties and the timer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "runtime/ui/criteria_window_fixture.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "testing/recording_message_boxes.h"

namespace rt::ui {
namespace {

using namespace rt::ui::testing;

// Drains the window's queue into a list of (event, field) pairs without asking for input; the
// procedure, when given, handles each event as it is handed out.
std::vector<std::pair<int, int>> drain(Window& w,
                                       const std::function<void(Window&)>& procedure = {}) {
  struct NoInput : InputSource {
    bool pending(Window&) override { return false; }
    void nextAction(Window& w) override { w.close(); }
  };
  auto saved = currentInput();
  setThreadInput(std::make_shared<NoInput>());
  std::vector<std::pair<int, int>> out;
  while (w.accept()) {
    out.emplace_back(w.event(), w.field());
    if (procedure) procedure(w);
  }
  setThreadInput(nullptr);
  return out;
}

// Like drain, but the window stays open: the events are handed out until none is left.
std::vector<std::pair<int, int>> settle(Window& w,
                                        const std::function<void(Window&)>& procedure = {}) {
  w.setTimer(1);  // a timer fires once nothing else is queued
  std::vector<std::pair<int, int>> out;
  while (w.accept() && w.event() != event::Timer) {
    out.emplace_back(w.event(), w.field());
    if (procedure) procedure(w);
  }
  w.setTimer(0);
  return out;
}

// A way of leaving the entry with the focus, and the event of what that gesture does.
struct LeavingWay {
  const char* way;
  std::function<void(Window&)> leave;
  std::pair<int, int> gestureEvent;
};

TEST(WindowFocus, TabOrderSkipsWhatCannotTakeTheFocusAndWraps) {
  CriteriaLocals loc;
  Window w(criteriaWindowDef(), {});
  // General tab chosen: Options controls are hidden; prompts, strings, boxes, lines, images,
  // progress, regions, panels and groups never take the focus.
  std::vector<int> order;
  int f = 0;
  for (int i = 0; i < 8; ++i) order.push_back(f = w.nextTabStop(f));
  EXPECT_EQ(order,
            (std::vector<int>{kDate, kAmount, kForm, kZip, kPrint, kCancel, kNested, kDate}));
  EXPECT_EQ(w.previousTabStop(kDate), kNested);

  w.disable(kAmount);
  w.hide(kForm);
  EXPECT_EQ(w.nextTabStop(kDate), kZip);
  w.disable(kGroup);  // disabling a group disables what it holds
  EXPECT_EQ(w.nextTabStop(kDate), kPrint);

  w.userChoose(kSheet, 2);  // Options tab: its controls join, General's leave
  EXPECT_EQ(w.nextTabStop(0), kIncludeZero);
  EXPECT_FALSE(w.canFocus(kDate));
}

// Tab goes by the controls' numbers, the order the structure lists them in, wherever they stand on
// screen: a lookup button numbered after the entries below it follows them.
TEST(WindowFocus, TabFollowsTheControlNumbersNotTheScreen) {
  WindowDef d;
  auto add = [&](int feq, ControlType type, int y) {
    ControlDef c;
    c.feq = feq;
    c.type = type;
    c.x = type == ControlType::Button ? 120 : 10;
    c.y = y;
    c.w = 100;
    c.h = 10;
    d.controls.push_back(c);
  };
  add(1, ControlType::Entry, 10);
  add(2, ControlType::Entry, 24);
  add(3, ControlType::Entry, 38);
  add(4, ControlType::Button, 10);  // the "..." beside entry 1
  Window w(d, {});
  EXPECT_EQ(w.focus(), 1);
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    w.userKey(key::Tab);
    order.push_back(w.focus());
  }
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1}));
  w.userKey(key::ShiftTab);
  EXPECT_EQ(w.focus(), 4);
}

TEST(WindowFocus, TabAndShiftTabMoveFocusAndAcceptTypedText) {
  CriteriaLocals loc;
  Window w(criteriaWindowDef(), {{"LOC:MinAmount", bindValue(loc.minAmount)}});
  w.select(kAmount);
  w.control(kAmount)->setContents("12.5");
  w.control(kAmount)->setDirty(true);
  w.userKey(key::Tab);
  EXPECT_EQ(w.focus(), kForm);
  EXPECT_EQ(loc.minAmount.toString(), "12.50");
  w.userKey(key::ShiftTab);
  EXPECT_EQ(w.focus(), kAmount);
  auto events = drain(w);
  auto accepted =
      std::find(events.begin(), events.end(), std::make_pair(event::Accepted, int(kAmount)));
  ASSERT_NE(accepted, events.end());
  // The accept of the amount comes before the focus arrives on the next control.
  EXPECT_NE(std::find(accepted, events.end(), std::make_pair(event::Selected, int(kForm))),
            events.end());
}

// However the user leaves an entry holding typed text (a tab of the sheet, by click or access key,
// a button, the close box), the text is taken first, its Accepted event before what the gesture
// does, or refused with one box: then the gesture is given up and the text stays on screen, a
// display of the whole window included.
TEST(WindowFocus, TypedTextIsTakenOrRefusedHoweverTheEntryIsLeft) {
  const LeavingWay ways[] = {
      {"a tab", [](Window& w) { w.userChoose(kSheet, 2); }, {event::NewSelection, kSheet}},
      {"a button", [](Window& w) { w.userPress(kPrint); }, {event::Accepted, kPrint}},
      {"the close box", [](Window& w) { w.userClose(); }, {event::CloseWindow, 0}},
  };
  for (const auto& way : ways)
    for (const char* typed : {"250", "3-45"}) {
      SCOPED_TRACE(std::string(way.way) + " after " + typed);
      auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
      rt::setMessageBoxService(boxes);
      CriteriaLocals loc;
      loc.minAmount = rt::Value(rt::Decimal::parse("100.00").value());
      Window w(criteriaWindowDef(), {{"LOC:MinAmount", bindValue(loc.minAmount)}});
      w.select(kAmount);
      w.control(kAmount)->setContents(typed);
      w.control(kAmount)->setDirty(true);
      way.leave(w);
      const auto events = drain(w);
      const bool refused = std::string(typed) == "3-45";
      const auto accepted =
          std::find(events.begin(), events.end(), std::make_pair(event::Accepted, int(kAmount)));
      const auto gesture = std::find(events.begin(), events.end(), way.gestureEvent);
      EXPECT_EQ(loc.minAmount.toString(), refused ? "100.00" : "250.00");
      EXPECT_EQ(boxes->requests().size(), refused ? 1u : 0u);
      if (refused) {
        EXPECT_EQ(w.contents(kAmount), "3-45");
        EXPECT_EQ(w.focus(), kAmount);
        EXPECT_EQ(gesture, events.end());
        EXPECT_EQ(w.choice(kSheet), 1);
        w.display();  // a window shown anew from its variables keeps the refused text on screen
        EXPECT_EQ(w.contents(kAmount), "3-45");
      } else {
        ASSERT_NE(accepted, events.end());
        EXPECT_NE(std::find(accepted, events.end(), way.gestureEvent), events.end());
      }
    }
  rt::setMessageBoxService(nullptr);
}

// A value taken as the entry is left is judged by the window procedure too (its Accepted event:
// a lookup for a value not on file). The gesture that left the entry waits for that judgement:
// when the procedure selects a control meanwhile (the lookup cancelled, the entry selected again)
// the gesture is given up, as a refused text gives it up; else it goes on, after the Accepted
// event of a value the lookup chose too.
TEST(WindowFocus, AGestureLeavingAValueGoesOnOnlyWhenTheProcedureLetsTheValueStand) {
  const LeavingWay ways[] = {
      {"a tab", [](Window& w) { w.userChoose(kSheet, 2); }, {event::NewSelection, kSheet}},
      {"a button", [](Window& w) { w.userPress(kCancel); }, {event::Accepted, kCancel}},
      {"Enter on the default button",
       [](Window& w) { w.userKey(key::Enter); },
       {event::Accepted, kPrint}},
      {"another control", [](Window& w) { w.userType(kZip, "x"); }, {event::Selected, kZip}},
      {"the close box", [](Window& w) { w.userClose(); }, {event::CloseWindow, 0}},
  };
  enum class Judgement { Stands, Cancelled, ChosenThenCancelled, Chosen };
  for (const auto& way : ways)
    for (Judgement judgement : {Judgement::Stands, Judgement::Cancelled,
                                Judgement::ChosenThenCancelled, Judgement::Chosen}) {
      SCOPED_TRACE(std::string(way.way) + ", judgement " + std::to_string(int(judgement)));
      CriteriaLocals loc;
      Window w(criteriaWindowDef(), {{"LOC:MinAmount", bindValue(loc.minAmount)}});
      w.select(kAmount);
      w.control(kAmount)->setContents("250");
      w.control(kAmount)->setDirty(true);
      const int refusedBefore = w.leavingsRefused();
      way.leave(w);
      int amountAccepted = 0;
      const auto events = drain(w, [&](Window& procedureWindow) {
        if (procedureWindow.event() != event::Accepted || procedureWindow.field() != kAmount)
          return;
        // The procedure's step of the amount: a lookup that lets the value stand, is cancelled
        // (the entry selected again), or chooses a value, whose own step then refuses it.
        ++amountAccepted;
        if (judgement == Judgement::Cancelled ||
            (judgement == Judgement::ChosenThenCancelled && amountAccepted == 2))
          procedureWindow.select(kAmount);
        if ((judgement == Judgement::Chosen || judgement == Judgement::ChosenThenCancelled) &&
            amountAccepted == 1)
          procedureWindow.acceptChosen(kAmount, rt::Value(rt::Decimal::parse("300.00").value()));
      });
      const bool goesOn = judgement == Judgement::Stands || judgement == Judgement::Chosen;
      const auto gesture = std::find(events.begin(), events.end(), way.gestureEvent);
      EXPECT_EQ(gesture != events.end(), goesOn);
      EXPECT_EQ(w.leavingsRefused(), refusedBefore + (goesOn ? 0 : 1));
      if (goesOn) {
        // Every Accepted event of the amount came before what the gesture does.
        EXPECT_EQ(std::count(gesture, events.end(), std::make_pair(event::Accepted, int(kAmount))),
                  0);
      } else {
        EXPECT_EQ(w.focus(), kAmount);
        EXPECT_EQ(w.choice(kSheet), 1);
      }
    }
}

// Every way out of an entry with nothing typed in it, and the event of what the gesture does.
const LeavingWay kWaysOut[] = {
    {"Tab", [](Window& w) { w.userKey(key::Tab); }, {event::Selected, kForm}},
    {"Shift+Tab", [](Window& w) { w.userKey(key::ShiftTab); }, {event::Selected, kDate}},
    {"a button", [](Window& w) { w.userPress(kPrint); }, {event::Accepted, kPrint}},
    {"Enter on the default button",
     [](Window& w) { w.userKey(key::Enter); },
     {event::Accepted, kPrint}},
    {"another control", [](Window& w) { w.userType(kZip, "x"); }, {event::Selected, kZip}},
    {"a front end's gesture on a control",
     [](Window& w) { w.userAct(kZip, [win = &w] { win->post(event::Accepted, kZip); }); },
     {event::Accepted, kZip}},
    {"the cancel button", [](Window& w) { w.userPress(kCancel); }, {event::Accepted, kCancel}},
    {"the close box", [](Window& w) { w.userClose(); }, {event::CloseWindow, 0}},
    {"Escape", [](Window& w) { w.userKey(key::Esc); }, {event::CloseWindow, 0}},
};

// A value the procedure refused (a lookup cancelled: the entry selected again) stops the gesture
// that left it, and no more: the value stays in its variable as typed, the user's, and however
// the entry is left next, the gesture goes on without judging it again (the gesture's own steps
// judge the values they need).
TEST(WindowFocus, ARefusedValueStopsItsGestureOnlyAndIsNotJudgedAgain) {
  for (const auto& way : kWaysOut) {
    SCOPED_TRACE(way.way);
    CriteriaLocals loc;
    loc.minAmount = rt::Value(rt::Decimal::parse("100").value());
    Window w(criteriaWindowDef(), {{"LOC:MinAmount", bindValue(loc.minAmount)}});
    w.setProperty(kCancel, prop::Cancels, 1);
    w.select(kAmount);
    settle(w);
    w.control(kAmount)->setContents("250");
    w.control(kAmount)->setDirty(true);
    w.userKey(key::Tab);
    int judged = 0;
    settle(w, [&](Window& pw) {
      if (pw.event() != event::Accepted || pw.field() != kAmount) return;
      ++judged;
      pw.select(kAmount);  // the lookup cancelled: the entry selected again
    });
    ASSERT_EQ(judged, 1);
    ASSERT_EQ(w.focus(), kAmount);
    const int refusedBefore = w.leavingsRefused();
    way.leave(w);
    std::string heldAtGesture;
    const auto events = drain(w, [&](Window& pw) {
      if (std::make_pair(pw.event(), pw.field()) == way.gestureEvent)
        heldAtGesture = loc.minAmount.toString();
    });
    EXPECT_EQ(
        std::find(events.begin(), events.end(), std::make_pair(event::Accepted, int(kAmount))),
        events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), way.gestureEvent), events.end());
    EXPECT_EQ(w.leavingsRefused(), refusedBefore);
    EXPECT_EQ(rt::Decimal::parse(heldAtGesture), rt::Decimal::parse("250"));
  }
}

// An entry marked AcceptedOnTab (an empty date its procedure asks for with the date picker) is
// accepted by Tab and Shift+Tab though nothing was typed, every time, also right after the
// procedure refused it; no other way of leaving it judges it (a button's own checks ask for it).
TEST(WindowFocus, AnEntryAcceptedOnTabIsJudgedByTabOnly) {
  for (const auto& way : kWaysOut) {
    SCOPED_TRACE(way.way);
    const bool byTab = std::string(way.way).find("Tab") != std::string::npos;
    CriteriaLocals loc;
    Window w(criteriaWindowDef(), {{"LOC:MinAmount", bindValue(loc.minAmount)}});
    w.setProperty(kAmount, prop::AcceptedOnTab, 1);
    for (int turn = 0; turn < 2; ++turn) {  // refused, then left the same way again
      SCOPED_TRACE("turn " + std::to_string(turn));
      w.select(kAmount);
      settle(w);
      way.leave(w);
      int judged = 0;
      const auto events = settle(w, [&](Window& pw) {
        if (pw.event() != event::Accepted || pw.field() != kAmount) return;
        ++judged;
        pw.select(kAmount);  // the date picker cancelled: the focus back on the entry
      });
      EXPECT_EQ(judged, byTab ? 1 : 0);
      if (!byTab) {
        EXPECT_NE(std::find(events.begin(), events.end(), way.gestureEvent), events.end());
      } else {
        EXPECT_EQ(w.focus(), kAmount);
      }
      if (w.isClosed()) break;
    }
  }
}

TEST(WindowAlerts, ALaterAlertInTheSameSlotReplacesTheEarlierOne) {
  Window w(criteriaWindowDef(), {});
  Control& list = *w.control(kCycle);
  list.alert(255, key::MouseLeft2);  // e.g. a column sizer's double-click
  list.alert(253, key::Enter);
  list.alert(255, key::Left);  // the tab-stop keys replace slot 255
  EXPECT_EQ(list.alertInSlot(255), key::Left);
  EXPECT_FALSE(list.isAlerted(key::MouseLeft2));
  EXPECT_TRUE(list.isAlerted(key::Enter));
  EXPECT_TRUE(list.isAlerted(key::Left));

  // An alerted key raises AlertKey on the focused control instead of its usual action (Enter
  // would otherwise press the default button).
  drain(w);
  Window w2(criteriaWindowDef(), {});
  w2.control(kAmount)->alert(254, key::Enter);
  w2.select(kAmount);
  w2.userKey(key::Enter);
  EXPECT_EQ(w2.focus(), kAmount);
  auto events = drain(w2);
  EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(event::AlertKey, int(kAmount))),
            events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), std::make_pair(event::Accepted, int(kPrint))),
            events.end());
}

TEST(WindowProperties, NumbersMapOntoNamedPropertiesAndMissingControlsAreIgnored) {
  Window w(criteriaWindowDef(), {});
  w.setProperty(kAmount, 31868, 1);
  EXPECT_TRUE(w.control(kAmount)->required());
  w.setProperty(0, 31744, "Print Statements");
  EXPECT_EQ(w.title(), "Print Statements");
  EXPECT_EQ(w.property(kCycle, 31745).toInt(), 14);  // a list's type number
  w.setProperty(kCycle, 32260, 55, 2);               // column 2's width
  EXPECT_EQ(w.property(kCycle, prop::ColumnWidth, 2).toInt(), 55);
  EXPECT_TRUE(w.property(kCycle, prop::ColumnWidth, 1).isNull());
  w.setProperty(kPrint, 31257, 1);
  EXPECT_FALSE(w.canFocus(kPrint));
  EXPECT_EQ(w.property(kPrint, 31911).toInt(), 1);  // disabled, still visible
  w.setProperty(kPrint, 31845, 1);
  EXPECT_EQ(w.property(kPrint, 31911).toInt(), 0);
  w.setProperty(999, 31744, "nothing");  // no such control: nothing happens
  EXPECT_TRUE(w.property(999, 31744).isNull());
  w.setProperty(kNote, 12345, 7);  // a code the runtime does not name is still kept
  EXPECT_EQ(w.property(kNote, 12345).toInt(), 7);
}

TEST(WindowMetrics, TextWidthIsInDialogUnitsOfTheControlsFont) {
  Window w(criteriaWindowDef(), {});
  // The fixed measurer gives every character the same width: four dialog units each, whatever
  // the font size, since dialog units scale with the font.
  EXPECT_EQ(w.textWidth(kNote, "abc"), 12);
  w.setProperty(kNote, prop::FontSize, 20);
  EXPECT_EQ(w.textWidth(kNote, "abcd"), 16);
  EXPECT_EQ(w.textWidth(kNote, ""), 0);
}

TEST(WindowTimer, TimerFiresWhenNoInputIsPendingAndTheProgramClosesTheWindow) {
  WindowDef d;
  d.title = "Progress";
  d.timer = 1;
  Window w(d, {});
  int timers = 0;
  while (w.accept())
    if (w.event() == event::Timer && ++timers == 3) w.post(event::CloseWindow);
  EXPECT_EQ(timers, 3);
}

TEST(WindowInput, WaitingWithoutAnInputSourceIsAnErrorNotAHang) {
  Window w(criteriaWindowDef(), {});
  drain(w);
  Window w2(criteriaWindowDef(), {});
  EXPECT_THROW(
      {
        while (w2.accept()) {
        }
      },
      NoInputError);
}

}  // namespace
}  // namespace rt::ui

namespace rt::ui {
namespace {

TEST(WindowBinding, FieldHandlesAndGetSetObjectsBindBothWays) {
  struct Handle {  // shaped like a data-file field handle
    rt::Value* cell;
    rt::Value value() const { return *cell; }
    void setValue(const rt::Value& v) const { *cell = v; }
  };
  struct GetSet {
    std::string text;
    rt::Value get() const { return rt::Value(text); }
    void set(const rt::Value& v) { text = v.toString(); }
  };
  rt::Value stored = 5;
  Handle handle{&stored};
  GetSet other{"abc"};
  Binding a = bindField(handle);
  Binding b = bindField(other);
  EXPECT_EQ(a.get().toInt(), 5);
  a.set(rt::Value(7));
  EXPECT_EQ(stored.toInt(), 7);
  b.set(rt::Value("xyz"));
  EXPECT_EQ(b.get().toString(), "xyz");
}

}  // namespace
}  // namespace rt::ui
