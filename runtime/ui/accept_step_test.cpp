// The accept step of an entry: a value a lookup chose runs it as a typed one does, before any
// later action; a value the variable cannot hold is refused like unreadable text; and arithmetic an
// event's handling cannot do ends that handling, not the program.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>

#include "runtime/core/decimal.h"
#include "runtime/core/message_box.h"
#include "runtime/data/read_result.h"
#include "runtime/ui/action_input_test_support.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_manager.h"
#include "testing/recording_message_boxes.h"

namespace rt::ui {
namespace {

using rt::ui::testing::ActionInput;

constexpr int kEntry = 1, kLookup = 2, kOk = 3, kAmount = 4;

WindowDef lookupWindow() {
  WindowDef d;
  d.title = "Lookup";
  ControlDef entry;
  entry.feq = kEntry;
  entry.use = "Code";
  ControlDef lookup;
  lookup.feq = kLookup;
  lookup.type = ControlType::Button;
  lookup.text = "...";
  ControlDef ok = lookup;
  ok.feq = kOk;
  ok.text = "&OK";
  ControlDef amount;
  amount.feq = kAmount;
  amount.use = "Amount";
  amount.picture = "@n-18.2";
  d.controls = {entry, lookup, ok, amount};
  return d;
}

// Logs what its handlers see: the entry's steps with the value they ran on, and OK.
struct LoggingManager : WindowManager {
  Window* win = nullptr;
  std::string* code = nullptr;
  std::vector<std::string> log;
  std::function<void()> onOk;
  std::function<void()> onEntry;
  Level Init() override {
    WindowManager::Init();
    Open(*win);
    return Level::Benign;
  }
  Level TakeAccepted() override {
    switch (window().accepted()) {
      case kEntry:
        log.push_back("entry steps on " + *code);
        if (onEntry) onEntry();
        break;
      case kLookup:
        window().acceptChosen(kEntry, rt::Value("CHOSEN"));
        break;
      case kOk:
        log.push_back("OK on " + *code);
        if (onOk) onOk();
        break;
      default:
        break;
    }
    return Level::Benign;
  }
};

class AcceptStep : public ::testing::Test {
 protected:
  void SetUp() override { rt::setMessageBoxService(boxes); }
  void TearDown() override {
    setThreadInput(nullptr);
    rt::setMessageBoxService(nullptr);
  }
  void run(LoggingManager& m, std::deque<std::function<void(Window&)>> actions) {
    auto input = std::make_shared<ActionInput>();
    input->actions = std::move(actions);
    input->actions.push_back([](Window& w) { w.userClose(); });
    setThreadInput(input);
    Window w(lookupWindow(), {{"Code", bindString(code)}, {"Amount", bindDecimal(amount, 13, 2)}});
    m.win = &w;
    m.code = &code;
    m.Run();
  }
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
  std::string code;
  rt::Decimal amount;
};

TEST_F(AcceptStep, AChosenValueRunsTheEntrysStepsBeforeTheNextAction) {
  LoggingManager typed, chosen;
  run(typed, {[](Window& w) { w.userType(kEntry, "TYPED"); }, [](Window& w) { w.userPress(kOk); }});
  run(chosen, {[](Window& w) { w.userPress(kLookup); }, [](Window& w) { w.userPress(kOk); }});
  EXPECT_EQ(typed.log, (std::vector<std::string>{"entry steps on TYPED", "OK on TYPED"}));
  EXPECT_EQ(chosen.log, (std::vector<std::string>{"entry steps on CHOSEN", "OK on CHOSEN"}));
}

TEST_F(AcceptStep, AValueBeyondTheVariablesDecimalIsRefusedLikeUnreadableTextAndToldWhy) {
  struct Case {
    const char* typed;
    const char* amount;
    const char* told;  // the refusal's message; "" when the value is taken
  };
  const Case cases[] = {
      // The picture reads it; DECIMAL(13,2) cannot hold it.
      {"-92233720368547700.00", "0", "\"-92233720368547700.00\" is too large for this entry."},
      {"100000000000.00", "0", "\"100000000000.00\" is too large for this entry."},
      {"99999999999.99", "99999999999.99", ""},
      {"-12.340", "-12.34", ""},  // the places the picture keeps, and zeros
      {"-12.345", "0", "\"-12.345\" has more than the 2 decimal places kept."},  // never rounded
      {"12abc", "0", "\"12abc\" is not a number."},  // unreadable, for comparison
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    amount = rt::Decimal();
    boxes = std::make_shared<rt::RecordingMessageBoxes>();
    rt::setMessageBoxService(boxes);
    LoggingManager m;
    std::vector<int> events;
    std::string shown;
    run(m, {[&](Window& w) {
          w.userType(kAmount, c.typed);
          shown = w.contents(kAmount);
          events.push_back(w.focus());
        }});
    EXPECT_EQ(amount, *rt::Decimal::parse(c.amount));
    std::vector<std::string> told;
    for (const rt::MessageRequest& r : boxes->requests()) told.push_back(r.title + ": " + r.text);
    if (*c.told) {
      EXPECT_EQ(shown, c.typed);           // the text stays as typed
      EXPECT_EQ(events.front(), kAmount);  // and the focus with it
      EXPECT_EQ(told, std::vector<std::string>{std::string("Invalid Entry: ") + c.told});
    } else {
      EXPECT_TRUE(told.empty());
    }
  }
}

TEST_F(AcceptStep, ArithmeticAHandlerCannotDoEndsThatHandlingNotTheWindow) {
  LoggingManager m;
  m.onOk = [] { (void)(rt::Decimal::fromUnits(INT64_MAX, 2) + rt::Decimal::fromUnits(1, 2)); };
  run(m, {[](Window& w) { w.userPress(kOk); }, [](Window& w) { w.userType(kEntry, "AFTER"); }});
  EXPECT_EQ(m.log, (std::vector<std::string>{"OK on ", "entry steps on AFTER"}));
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].title, "Amount Too Large");
  EXPECT_NE(boxes->requests()[0].text.find("decimal overflow in addition"), std::string::npos);
}

// A read that fails while the window takes a gesture, before any event is handed out (a list's row
// in edit is written as it is left), ends that gesture, told; the window goes on.
TEST_F(AcceptStep, AReadFailingAsAControlIsLeftEndsThatGestureNotTheWindow) {
  LoggingManager m;
  bool fails = true;
  run(m, {[&](Window& w) {
            w.select(kEntry);
            w.control(kEntry)->setLeaving([&fails]() -> bool {
              if (std::exchange(fails, false))
                throw rt::ReadFailed(11, "database disk image is malformed", false);
              return true;
            });
            w.userPress(kOk);
          },
          [](Window& w) { w.userType(kEntry, "AFTER"); }});
  EXPECT_EQ(m.log, (std::vector<std::string>{"entry steps on AFTER"}));
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].title, "Record Retrieval Error");
  EXPECT_NE(boxes->requests()[0].text.find("database disk image is malformed"), std::string::npos);
}

// A value whose judgement a failed read stopped is not accepted: told, it stays as typed with the
// focus, and however the entry is left next it is judged and told again; no button runs on it, and
// the close box gives it up.
TEST_F(AcceptStep, AValueAReadCouldNotJudgeIsJudgedAgainOnEveryLeaving) {
  LoggingManager m;
  m.onEntry = [this] {
    if (code == "BAD") throw rt::ReadFailed(11, "database disk image is malformed", false);
  };
  std::vector<int> focus;
  const auto where = [&focus](Window& w) { focus.push_back(w.focus()); };
  run(m,
      {[](Window& w) { w.userType(kEntry, "BAD"); }, where, [](Window& w) { w.userKey(key::Tab); },
       where, [](Window& w) { w.userPress(kOk); }, where});
  EXPECT_EQ(m.log, (std::vector<std::string>{"entry steps on BAD", "entry steps on BAD",
                                             "entry steps on BAD"}));
  EXPECT_EQ(focus, (std::vector<int>{kEntry, kEntry, kEntry}));
  EXPECT_EQ(boxes->requests().size(), 3u);
  EXPECT_EQ(code, "BAD");
}

}  // namespace
}  // namespace rt::ui
