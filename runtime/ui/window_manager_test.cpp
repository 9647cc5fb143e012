// The window manager's routing: response buttons, OK completing a form only when every
// required control is filled, the history key, and a view-only caller.
#include "runtime/ui/window_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "runtime/ui/action_input_test_support.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"

namespace rt::ui {
namespace {

using rt::ui::testing::ActionInput;

struct FormHistory : HistoryRecord {
  rt::Value field(int n) const override { return n == 1 ? rt::Value("Last Name") : rt::Value(); }
  void save() override { ++saves; }
  int saves = 0;
};

WindowDef formDef() {
  WindowDef d;
  d.title = "Update Form";
  ControlDef name;
  name.feq = 1;
  name.use = "Name";
  name.flags.required = true;
  ControlDef ok;
  ok.feq = 2;
  ok.type = ControlType::Button;
  ok.text = "&OK";
  ControlDef cancel = ok;
  cancel.feq = 3;
  cancel.text = "Cancel";
  d.controls = {name, ok, cancel};
  return d;
}

struct FormManager : WindowManager {
  Window* win = nullptr;
  FormHistory* history = nullptr;
  Level Init() override {
    WindowManager::Init();
    OKCONTROL = 2;
    AddItem(3, response::RequestCancelled);
    AddHistoryFile(*history);
    AddHistoryField(1, 1);
    Open(*win);
    SetAlerts();
    return Level::Benign;
  }
};

int runForm(std::string& name, FormHistory& history,
            std::deque<std::function<void(Window&)>> actions) {
  auto input = std::make_shared<ActionInput>();
  input->actions = std::move(actions);
  setThreadInput(input);
  Window w(formDef(), {{"Name", bindString(name)}});
  FormManager m;
  m.win = &w;
  m.history = &history;
  int r = m.Run();
  setThreadInput(nullptr);
  return r;
}

TEST(WindowManagerRouting, OkCompletesOnlyWithRequiredFieldsAndCancelButtonsAnswerTheirResponse) {
  {
    std::string name;
    FormHistory h;
    // OK with the required name blank: the form stays open with the name selected; the history
    // key brings back the last saved name; OK then completes and saves the history.
    int r = runForm(name, h,
                    {[](Window& w) { w.userPress(2); },
                     [](Window& w) {
                       EXPECT_EQ(w.focus(), 1);
                       w.userKey(key::History);
                     },
                     [](Window& w) { w.userPress(2); }});
    EXPECT_EQ(r, response::RequestCompleted);
    EXPECT_EQ(name, "Last Name");
    EXPECT_EQ(h.saves, 1);
  }
  {
    std::string name;
    FormHistory h;
    EXPECT_EQ(runForm(name, h, {[](Window& w) { w.userPress(3); }}), response::RequestCancelled);
    EXPECT_EQ(h.saves, 0);
  }
  {
    std::string name;
    FormHistory h;
    EXPECT_EQ(
        runForm(name, h,
                {[](Window& w) { w.userType(1, "Typed"); }, [](Window& w) { w.userClose(); }}),
        response::RequestCancelled);
    EXPECT_EQ(name, "Typed");
  }
}

TEST(WindowManagerRouting, CloseEventRefusedByTheProcedureKeepsTheWindowOpen) {
  struct Stubborn : FormManager {
    int refusals = 0;
    Level TakeCloseEvent() override { return refusals++ == 0 ? Level::Notify : Level::Benign; }
  };
  auto input = std::make_shared<ActionInput>();
  input->actions = {[](Window& w) { w.userClose(); }, [](Window& w) { w.userClose(); }};
  setThreadInput(input);
  std::string name;
  FormHistory h;
  Window w(formDef(), {{"Name", bindString(name)}});
  Stubborn m;
  m.win = &w;
  m.history = &h;
  EXPECT_EQ(m.Run(), response::RequestCancelled);
  EXPECT_EQ(m.refusals, 2);
  EXPECT_TRUE(input->actions.empty());
  setThreadInput(nullptr);
}

}  // namespace
}  // namespace rt::ui

namespace rt::ui {
namespace {

// A window opens with the focus on its first field: FIRSTFIELD when it is a field; a lookup button
// or a locator text named first gives way to the first field after it (typing at once is kept).
TEST(WindowManagerOpen, TheFocusGoesToTheFirstFieldNotToAButtonOrATextNamedFirst) {
  WindowDef d;
  d.title = "Update Location Information";
  auto add = [&](int feq, ControlType type) {
    ControlDef c;
    c.feq = feq;
    c.type = type;
    d.controls.push_back(c);
  };
  add(1, ControlType::String);  // a locator's text
  add(2, ControlType::Button);  // the lookup button "..."
  add(3, ControlType::Button);  // Insert
  add(4, ControlType::List);
  add(5, ControlType::Entry);
  add(6, ControlType::Button);  // OK
  struct Case {
    int firstField;
    int focus;
  } cases[] = {{5, 5}, {2, 4}, {1, 4}, {6, 4}, {0, 2}};  // 0: no first field, the first tab stop
  for (const auto& c : cases) {
    Window w(d, {});
    WindowManager m;
    m.FIRSTFIELD = c.firstField;
    m.Open(w);
    EXPECT_EQ(w.focus(), c.focus) << "FIRSTFIELD " << c.firstField;
  }
  // A window of buttons alone keeps the button it names.
  WindowDef buttons;
  buttons.controls = {d.controls[1], d.controls[5]};
  Window w(buttons, {});
  WindowManager m;
  m.FIRSTFIELD = 6;
  m.Open(w);
  EXPECT_EQ(w.focus(), 6);
}

}  // namespace
}  // namespace rt::ui
